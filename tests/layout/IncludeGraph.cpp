// The include rules of the source tree, checked from the text of the sources.
#include "IncludeGraph.h"

#include <algorithm>
#include <fstream>
#include <regex>

#include "support/SourceFiles.h"

namespace fs = std::filesystem;

namespace {

const std::set<std::string> kWidgetModules = {"QtWidgets", "QtPrintSupport", "QtSvgWidgets",
                                              "QtOpenGLWidgets"};

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsIn(const std::string& folder, const std::string& top)
{
    return folder == top || StartsWith(folder, top + "/");
}

// The Qt-free core from the bottom: 0 the platform stand-ins, 1 the model, 2 the assessment;
// then 3 the logic without widgets, 4 the widgets, 5 anything else.
int Layer(const std::string& folder)
{
    if (IsIn(folder, "platform/qt"))
        return 3;
    const char* const core[] = {"platform", "model", "assessment"};
    for (int layer = 0; layer < 3; ++layer) {
        if (IsIn(folder, core[layer]))
            return layer;
    }
    for (const char* logic : {"document", "report", "view", "input", "app"}) {
        if (IsIn(folder, logic))
            return 3;
    }
    return IsIn(folder, "gui") ? 4 : 5;
}

bool IsQtFreeCore(const std::string& folder)
{
    return Layer(folder) <= 2;
}

std::string Folder(const std::string& file)
{
    return fs::path(file).parent_path().generic_string();
}

} // namespace

IncludeGraph::IncludeGraph(const fs::path& root, const fs::path& qtHeaders)
    : m_root(root), m_qtHeaders(qtHeaders)
{
    for (const fs::path& relative : ProgramSourceFiles(root))
        ReadFile(relative);
    std::sort(m_includes.begin(), m_includes.end(), [](const Include& a, const Include& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    for (const Include& include : m_includes) {
        if (include.angled)
            continue;
        const std::string from = Folder(include.file);
        const std::string to = Folder(include.target);
        if (from != to && fs::is_regular_file(m_root / include.target))
            m_edges[from].emplace(to, Edge{include.file, include.line});
    }
}

void IncludeGraph::ReadFile(const fs::path& relative)
{
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(m_root / relative);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_search(text, match, includeLine))
            m_includes.push_back({relative.generic_string(), line, match[2], match[1] == "<"});
    }
}

// The module of a Qt header: its folder when it names one, else the module folder that holds
// it; empty for a header that is not Qt's, "?" for one no module holds.
std::string IncludeGraph::QtModule(const std::string& header) const
{
    if (header.empty() || header[0] != 'Q')
        return {};
    const std::size_t slash = header.find('/');
    if (slash != std::string::npos)
        return header.substr(0, slash);
    std::error_code ec;
    for (const fs::directory_entry& module : fs::directory_iterator(m_qtHeaders, ec)) {
        if (fs::is_regular_file(module.path() / header))
            return module.path().filename().string();
    }
    return "?";
}

void IncludeGraph::CheckQt(const Include& include, std::vector<std::string>& problems) const
{
    const std::string module = include.angled ? QtModule(include.target) : std::string();
    const std::string folder = Folder(include.file);
    if (module.empty() || IsIn(folder, "gui"))
        return;
    const std::string where =
        include.file + ":" + std::to_string(include.line) + ": <" + include.target + ">";
    if (IsQtFreeCore(folder))
        problems.push_back(where + " is a Qt include in the Qt-free core");
    else if (kWidgetModules.count(module) > 0)
        problems.push_back(where + " is a widget include outside gui/");
    else if (module != "QtCore")
        problems.push_back(where + " is beyond Qt Core (" + module + ") outside gui/");
}

void IncludeGraph::CheckLayers(const std::string& from, const std::string& to, const Edge& edge,
                               std::vector<std::string>& problems) const
{
    const std::string where = edge.file + ":" + std::to_string(edge.line) + ": ";
    if (Layer(to) > Layer(from))
        problems.push_back(where + from + " includes the higher layer " + to);
    else if (IsIn(from, "gui/shared") && IsIn(to, "gui") && !IsIn(to, "gui/shared"))
        problems.push_back(where + "gui/shared includes the widget folder " + to);
}

std::vector<std::string> IncludeGraph::Problems() const
{
    std::vector<std::string> problems;
    for (const Include& include : m_includes)
        CheckQt(include, problems);
    for (const auto& [from, targets] : m_edges) {
        for (const auto& [to, edge] : targets)
            CheckLayers(from, to, edge, problems);
    }
    FindCycles(problems);
    return problems;
}

// Each folder that lies on a cycle is reported once, with the shortest cycle through the
// first such folder in name order.
void IncludeGraph::FindCycles(std::vector<std::string>& problems) const
{
    std::set<std::string> reported;
    for (const auto& [start, targets] : m_edges) {
        if (reported.count(start) > 0)
            continue;
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> queue = {start};
        for (std::size_t next = 0; next < queue.size() && !cameFrom.count(start); ++next) {
            const auto out = m_edges.find(queue[next]);
            if (out == m_edges.end())
                continue;
            for (const auto& [to, edge] : out->second) {
                if (cameFrom.emplace(to, queue[next]).second && to != start)
                    queue.push_back(to);
            }
        }
        if (!cameFrom.count(start))
            continue;
        std::vector<std::string> cycle = {start};
        for (std::string at = cameFrom[start]; at != start; at = cameFrom[at])
            cycle.insert(cycle.begin(), at);
        cycle.insert(cycle.begin(), start);
        reported.insert(cycle.begin(), cycle.end());
        problems.push_back(DescribeCycle(cycle));
    }
}

std::string IncludeGraph::DescribeCycle(const std::vector<std::string>& folders) const
{
    std::string text = "cycle: " + folders[0];
    for (std::size_t k = 1; k < folders.size(); ++k) {
        const Edge& edge = m_edges.at(folders[k - 1]).at(folders[k]);
        text += " -> " + folders[k] + " (" + edge.file + ":" + std::to_string(edge.line) + ")";
    }
    return text;
}
