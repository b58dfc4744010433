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

// The folder a layer is ranked by: the top folder, or platform/qt for the Qt adapters.
std::string Room(const std::string& folder)
{
    if (IsIn(folder, "platform/qt"))
        return "platform/qt";
    return folder.substr(0, folder.find('/'));
}

// The layers from the bottom: the Qt-free core (platform, model, assessment), the Qt adapters,
// the logic without widgets, the widgets, then anything else. In the logic the application's
// pieces lie lowest, as the rest are handed them; the report below the document that makes it;
// the view and the entered values' logic beside each other over the document they work on; the
// commands over all of them. A folder includes only rooms of a lower rank.
int Rank(const std::string& room)
{
    static const std::map<std::string, int> ranks = {
        {"platform", 0}, {"model", 1},    {"assessment", 2}, {"platform/qt", 3},
        {"app", 4},      {"report", 5},   {"document", 6},   {"view", 7},
        {"input", 7},    {"commands", 8}, {"gui", 9}};
    const auto rank = ranks.find(room);
    return rank != ranks.end() ? rank->second : 10;
}

bool IsQtFreeCore(const std::string& folder)
{
    return Rank(Room(folder)) <= 2;
}

std::string Folder(const std::string& file)
{
    return fs::path(file).parent_path().generic_string();
}

std::string Module(const std::string& file)
{
    return fs::path(file).replace_extension().generic_string();
}

std::string Where(const std::string& file, int line)
{
    return file + ":" + std::to_string(line) + ": ";
}

template <class Graph>
std::set<std::string> Reachable(const Graph& graph, const std::string& start)
{
    std::set<std::string> seen;
    std::vector<std::string> stack = {start};
    while (!stack.empty()) {
        const auto out = graph.find(stack.back());
        stack.pop_back();
        if (out == graph.end())
            continue;
        for (const auto& step : out->second) {
            if (seen.insert(step.first).second)
                stack.push_back(step.first);
        }
    }
    return seen;
}

// The nodes that lie on a cycle with start, start included; empty when there is none.
std::set<std::string> CycleGroup(const std::map<std::string, std::set<std::string>>& reach,
                                 const std::string& start)
{
    std::set<std::string> group;
    for (const std::string& node : reach.at(start)) {
        const auto back = reach.find(node);
        if (node == start || (back != reach.end() && back->second.count(start) > 0))
            group.insert(node);
    }
    return group;
}

// The shortest cycle from start back to it, start at both ends.
template <class Graph>
std::vector<std::string> ShortestCycle(const Graph& graph, const std::string& start)
{
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> queue = {start};
    for (std::size_t next = 0; next < queue.size() && !cameFrom.count(start); ++next) {
        const auto out = graph.find(queue[next]);
        if (out == graph.end())
            continue;
        for (const auto& step : out->second) {
            if (cameFrom.emplace(step.first, queue[next]).second && step.first != start)
                queue.push_back(step.first);
        }
    }
    std::vector<std::string> cycle = {start};
    for (std::string at = cameFrom[start]; at != start; at = cameFrom[at])
        cycle.insert(cycle.begin(), at);
    cycle.insert(cycle.begin(), start);
    return cycle;
}

template <class Graph>
std::string DescribeCycle(const Graph& graph, const std::vector<std::string>& nodes)
{
    std::string text = nodes[0];
    for (std::size_t k = 1; k < nodes.size(); ++k) {
        const auto& edge = graph.at(nodes[k - 1]).at(nodes[k]);
        text += " -> " + nodes[k] + " (" + edge.file + ":" + std::to_string(edge.line) + ")";
    }
    return text;
}

std::string Joined(const std::set<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : " ") + name;
    return text;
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
        if (include.resolved.empty())
            continue;
        const Edge edge{include.file, include.line};
        const std::string from = Folder(include.file);
        const std::string to = Folder(include.resolved);
        if (from != to)
            m_folders[from].emplace(to, edge);
        if (Module(include.file) != Module(include.resolved))
            m_modules[Module(include.file)].emplace(Module(include.resolved), edge);
    }
}

void IncludeGraph::ReadFile(const fs::path& relative)
{
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::ifstream in(m_root / relative);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (!std::regex_search(text, match, includeLine))
            continue;
        const std::string file = relative.generic_string();
        const bool angled = match[1] == "<";
        m_includes.push_back(
            {file, line, match[2], angled, angled ? std::string() : Resolve(file, match[2])});
    }
}

// As the compiler looks a quoted include up: beside the including file first, then from the
// root; the file of the tree it names, relative to the root, or empty.
std::string IncludeGraph::Resolve(const std::string& file, const std::string& target) const
{
    for (const fs::path& candidate : {fs::path(Folder(file)) / target, fs::path(target)}) {
        const fs::path normal = candidate.lexically_normal();
        if (!normal.empty() && *normal.begin() != ".." && fs::is_regular_file(m_root / normal))
            return normal.generic_string();
    }
    return {};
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
    const std::string where = Where(include.file, include.line) + "<" + include.target + ">";
    if (IsQtFreeCore(folder))
        problems.push_back(where + " is a Qt include in the Qt-free core");
    else if (kWidgetModules.count(module) > 0)
        problems.push_back(where + " is a widget include outside gui/");
    else if (module != "QtCore")
        problems.push_back(where + " is beyond Qt Core (" + module + ") outside gui/");
}

// A parent folder in a quoted include would let a file name a layer the rules do not see.
void IncludeGraph::CheckParentFolder(const Include& include, std::vector<std::string>& problems)
{
    const fs::path target(include.target);
    if (!include.angled && std::find(target.begin(), target.end(), "..") != target.end())
        problems.push_back(Where(include.file, include.line) + "\"" + include.target +
                           "\" climbs to a parent folder; name it from the root");
}

void IncludeGraph::CheckLayers(const std::string& from, const std::string& to, const Edge& edge,
                               std::vector<std::string>& problems)
{
    const std::string where = Where(edge.file, edge.line);
    const int fromRank = Rank(Room(from));
    const int toRank = Rank(Room(to));
    if (Room(from) != Room(to) && toRank > fromRank)
        problems.push_back(where + from + " includes the higher layer " + to);
    else if (Room(from) != Room(to) && toRank == fromRank)
        problems.push_back(where + from + " includes " + to + ", which lies beside it");
    else if (IsIn(from, "gui/shared") && IsIn(to, "gui") && !IsIn(to, "gui/shared"))
        problems.push_back(where + "gui/shared includes the widget folder " + to);
}

std::vector<std::string>
IncludeGraph::Problems(const std::set<std::string>& knownModuleCycles) const
{
    std::vector<std::string> problems;
    for (const Include& include : m_includes) {
        CheckQt(include, problems);
        CheckParentFolder(include, problems);
    }
    for (const auto& [from, targets] : m_folders) {
        for (const auto& [to, edge] : targets)
            CheckLayers(from, to, edge, problems);
    }
    FindCycles(m_folders, "cycle: ", {}, problems);
    FindCycles(m_modules, "module cycle: ", knownModuleCycles, problems);
    return problems;
}

// Each group of nodes that lie on cycles with each other is reported once, with the shortest
// cycle through its first node in name order, unless it is known.
void IncludeGraph::FindCycles(const Graph& graph, const std::string& label,
                              const std::set<std::string>& known,
                              std::vector<std::string>& problems)
{
    std::map<std::string, std::set<std::string>> reach;
    for (const auto& node : graph)
        reach[node.first] = Reachable(graph, node.first);
    std::set<std::string> reported;
    std::set<std::string> found;
    for (const auto& node : graph) {
        if (reported.count(node.first) > 0)
            continue;
        const std::set<std::string> group = CycleGroup(reach, node.first);
        if (group.empty())
            continue;
        reported.insert(group.begin(), group.end());
        found.insert(Joined(group));
        if (known.count(Joined(group)) == 0)
            problems.push_back(label + DescribeCycle(graph, ShortestCycle(graph, node.first)));
    }
    for (const std::string& cycle : known) {
        if (found.count(cycle) == 0)
            problems.push_back("known " + label + cycle + " is gone; take it off the list");
    }
}
