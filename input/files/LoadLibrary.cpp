// The load-case library: sources, folder scans, change detection and the load-case tree.
#include "input/files/LoadLibrary.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "assessment/Load.h"
#include "model/Structure.h"
#include "platform/MessageService.h"

namespace fs = std::filesystem;

namespace {

// metres to whole millimetres, truncated towards zero and held within an int.
std::int64_t TruncatedMillimetres(double metres)
{
    // Multiplying by 1000 and truncating drops any fraction of a millimetre, so 1.2345 m gives
    // 1234 and -0.0015 m gives -1. Results at or above INT_MAX are clamped to INT_MAX, which keeps
    // the later casts to int in range.
    const double mm = std::trunc(metres * 1000.0);
    return mm >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<std::int64_t>(mm);
}

char LowerAscii(char c)
{
    // Only the bytes A to Z are folded, so accented or other non-ASCII bytes compare unchanged.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// "*" any run of characters, "?" one character, everything else itself in any case.
bool MatchesPattern(const std::string& name, const std::string& pattern)
{
    // This is a greedy matcher with one backtrack point. starP keeps the last '*' seen in the
    // pattern, and starN keeps the name position where it was tried. On a mismatch, that star
    // takes one more name character and matching restarts after it. Example: "LOAD*.ldf" against
    // "load12.LDF". "load" matches "LOAD" without regard to case, and the star is recorded at name
    // position 4. '.' then fails against '1' and '2', so starN moves on to 6, and ".ldf" matches
    // ".LDF".
    std::size_t n = 0, p = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        const bool same = p < pattern.size() &&
                          (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n]));
        if (same) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Once the name is used up, only trailing stars may remain in the pattern. So "abc*" matches
    // "abc", but "abc?" does not.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

ItemData MakeItem(const std::string& path, const std::string& name, int kind, int id)
{
    ItemData item;
    item.path = path;
    item.name = name;
    item.kind = kind;
    item.loadId = id;
    return item;
}

} // namespace

// The child is owned through a unique_ptr. The returned pointer therefore stays valid when later
// additions make the vector reallocate.
LoadTreeNode* LoadTreeNode::AddChild(const ItemData& childData)
{
    children.push_back(std::make_unique<LoadTreeNode>());
    children.back()->data = childData;
    return children.back().get();
}

// This is a linear scan with an exact, case-sensitive comparison. Among equal names, the first
// child added wins.
LoadTreeNode* LoadTreeNode::FindChild(const std::string& name) const
{
    for (const auto& child : children) {
        if (child->data.name == name)
            return child.get();
    }
    return nullptr;
}

// Names are ordered first without regard to case. Byte order decides only when neither name comes
// first that way, so "Abc" sorts before "abc" ('A' is 0x41, 'a' is 0x61). This keeps the order
// strict and total, as std::sort needs.
bool LoadNameLess(const std::string& a, const std::string& b)
{
    const auto lower = [](char l, char r) { return LowerAscii(l) < LowerAscii(r); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lower))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lower))
        return false;
    return a < b;
}

// Axle positions are running sums from the front, one truncated spacing at a time. Spacings 0.0,
// 1.35 and 1.35 m give 0, 1350 and 2700 mm. Because each spacing is truncated on its own, two
// spacings of 0.0015 m add up to 2 mm, not 3.
std::unique_ptr<CLoad> MakeLibraryLoad(const LoadDefinition& definition, int id)
{
    const int axleCount = static_cast<int>(definition.axles.size());
    auto load = std::make_unique<CLoad>(definition.name, axleCount, definition.grossWeight);
    std::int64_t offset = 0;
    for (int i = 0; i < axleCount; ++i) {
        const auto& [spacing, axleLoad] = definition.axles[static_cast<std::size_t>(i)];
        // The sum is clamped to INT_MAX before the cast to int.
        offset = std::min<std::int64_t>(offset + TruncatedMillimetres(spacing), INT_MAX);
        load->SetAxle(i, static_cast<int>(offset), axleLoad);
    }
    // The overhangs are passed in metres, unconverted. Only the axle offsets and the two widths
    // are turned into millimetres.
    load->SetFrontOverhang(definition.frontOverhang);
    load->SetRearOverhang(definition.rearOverhang);
    load->SetDirection(1);
    load->SetAxleWidth(static_cast<double>(TruncatedMillimetres(definition.axleWidth)));
    load->SetMinWidthToCarry(static_cast<int>(TruncatedMillimetres(definition.minWidthToCarry)));
    load->SetId(id);
    return load;
}

// A structure with no arch throws before the road is looked at. A missing road, a null arch or an
// empty extrados return quietly.
void PlaceLibraryLoad(CLoad& load, const CStructure& structure)
{
    if (structure.GetArchCount() == 0)
        throw std::invalid_argument("There is no arch to place the load case on.");
    const CArch* arch = structure.GetArch(0);
    const CRoad* road = structure.GetRoad();
    if (arch == nullptr || road == nullptr || arch->GetExtrados().empty())
        return;
    CDoublePoint last;
    load.PlaceAt(last, arch->GetExtrados().front().x, *road);
}

// An empty folder part scans ".". The paths built later from `folder / name` are then bare names
// relative to the current directory. An error opening or advancing the iterator ends the scan with
// the names found so far. A failed type check makes is_regular_file false, so that entry is
// skipped.
std::vector<std::string> FindLoadFiles(const std::string& pattern)
{
    const fs::path full(pattern);
    const fs::path folder = full.parent_path();
    const std::string filePattern = full.filename().string();
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (MatchesPattern(name, filePattern) && it->is_regular_file(typeError))
            names.push_back(name);
    }
    // Only the bare names are sorted, so the order depends on file names alone.
    std::sort(names.begin(), names.end(), LoadNameLess);
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names)
        paths.push_back((folder / name).string());
    return paths;
}

std::string JoinLoadPattern(const std::string& folder, const std::string& filePattern)
{
    if (folder.empty())
        return filePattern;
    return (fs::path(folder) / filePattern).string();
}

// The time is floored to whole seconds so that it compares like for like with libraryTimeStamp. An
// unreadable time gives 0, which is never later than a non-negative stamp.
std::int64_t LoadFileWriteTime(const std::string& path)
{
    std::error_code ec;
    const fs::file_time_type written = fs::last_write_time(path, ec);
    if (ec)
        return 0;
    const auto system = std::chrono::file_clock::to_sys(written);
    return std::chrono::floor<std::chrono::seconds>(system).time_since_epoch().count();
}

CLoadLibrary::CLoadLibrary(ILoadLibraryDocument* document) : m_document(document)
{
    // The root carries the SOURCE kind with an empty path and name. Top-level nodes hang directly
    // under it.
    m_root.data = MakeItem(std::string(), std::string(), ItemData::SOURCE, -1);
}

bool CLoadLibrary::AddLoadFileToLibrary(const std::string& path, LoadTreeNode* parent)
{
    if (m_document == nullptr)
        return false;
    LoadFileMessages messages;
    std::string error;
    std::string warning;
    // A file that cannot be read shows its error and adds nothing. Warnings are shown, but the
    // file's content is still added.
    if (!ReadLoadFile(path, error, warning, messages)) {
        ShowMessage(m_document->GetMessages(), error, MessageIcon::Warning);
        return false;
    }
    if (!warning.empty())
        ShowMessage(m_document->GetMessages(), warning, MessageIcon::Warning);
    AddFamilies(path, messages, parent != nullptr ? *parent : m_root);
    return true;
}

// The tree mirrors the file: family, then group, then load case. Families and groups are always
// appended, so a name repeated across files gives separate nodes.
void CLoadLibrary::AddFamilies(const std::string& path, const LoadFileMessages& messages,
                               LoadTreeNode& parent)
{
    for (const LoadFamily& family : messages.Families()) {
        LoadTreeNode* familyNode =
            parent.AddChild(MakeItem(path, family.name, ItemData::FAMILY, -1));
        for (const LoadGroup& group : family.groups) {
            LoadTreeNode* groupNode =
                familyNode->AddChild(MakeItem(path, group.name, ItemData::GROUP, -1));
            for (const LoadDefinition& definition : group.definitions)
                AddLoadCase(path, definition, *groupNode);
        }
    }
}

// The tree item and the library load share the same id. m_nextId moves on only after the load has
// been placed and inserted.
void CLoadLibrary::AddLoadCase(const std::string& path, const LoadDefinition& definition,
                               LoadTreeNode& group)
{
    group.AddChild(MakeItem(path, definition.name, ItemData::LOAD_CASE, m_nextId));
    std::unique_ptr<CLoad> load = MakeLibraryLoad(definition, m_nextId);
    PlaceLibraryLoad(*load, m_document->GetModifiedStructure());
    m_document->InsertLibraryLoad(std::move(load), m_nextId);
    ++m_nextId;
}

LoadTreeNode* CLoadLibrary::AddSourceNode(const std::string& name)
{
    // Source nodes start expanded. The root and the family and group nodes do not.
    LoadTreeNode* node = m_root.AddChild(MakeItem(std::string(), name, ItemData::SOURCE, -1));
    node->expanded = true;
    return node;
}

bool CLoadLibrary::ScanLoadFolder(const std::string& pattern, const std::string& sourceName,
                                  std::int64_t libraryTimeStamp)
{
    // A pattern that matches nothing returns before any source node is made, so empty folders
    // leave no empty source.
    const std::vector<std::string> files = FindLoadFiles(pattern);
    if (files.empty())
        return false;
    // Each call with a name appends a new source node, even when one with that name already
    // exists.
    LoadTreeNode* source = sourceName.empty() ? &m_root : AddSourceNode(sourceName);
    bool changed = false;
    for (const std::string& file : files) {
        // The write-time check runs whether or not the file could be read.
        AddLoadFileToLibrary(file, source);
        if (LoadFileWriteTime(file) > libraryTimeStamp)
            changed = true;
    }
    return changed;
}

bool CLoadLibrary::CollectLoadModels(const std::string& programFolder,
                                     const std::string& userFolder, std::int64_t libraryTimeStamp)
{
    bool changed = false;
    // A document without a file has no project folder to scan.
    const std::string document = m_document != nullptr ? m_document->GetPathName() : std::string();
    if (!document.empty()) {
        const std::string folder = fs::path(document).parent_path().string();
        // `|=` is used instead of `||` so that every source is scanned even after an earlier one
        // has reported a change.
        changed |=
            ScanLoadFolder(JoinLoadPattern(folder, "*.ldf"), PROJECT_SOURCE, libraryTimeStamp);
    }
    if (!userFolder.empty())
        changed |=
            ScanLoadFolder(JoinLoadPattern(userFolder, "*.ldf"), USER_SOURCE, libraryTimeStamp);
    // The system scan always runs. With an empty programFolder the pattern becomes
    // "loads/LOAD*.ldf", relative to the current directory.
    const std::string systemFolder = JoinLoadPattern(programFolder, SYSTEM_SUBFOLDER);
    changed |=
        ScanLoadFolder(JoinLoadPattern(systemFolder, "LOAD*.ldf"), SYSTEM_SOURCE, libraryTimeStamp);
    return changed;
}

std::string CLoadLibrary::BrowseSpecialLoadFile(const std::function<std::string()>& chooseFile)
{
    const std::string path = chooseFile ? chooseFile() : std::string();
    if (path.empty())
        return path;
    // Unlike the folder scans, this reuses an existing special source node, so repeated browsing
    // gathers its files under one node.
    LoadTreeNode* source = m_root.FindChild(SPECIAL_SOURCE);
    if (source == nullptr)
        source = AddSourceNode(SPECIAL_SOURCE);
    AddLoadFileToLibrary(path, source);
    // The path is returned even when the file could not be read.
    return path;
}
