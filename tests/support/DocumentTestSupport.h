// Views, a temporary folder, the test bridges, the example bridges with vehicles on them and
// byte helpers for the document tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "assessment/Load.h"
#include "document/DocumentObserver.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "support/ByteBuilder.h"
#include "support/ScriptedMessageService.h"
#include "support/StagedBridge.h"
#include "support/TempFolder.h"
#include "support/TestBridges.h"

namespace document_test {

// A view that logs what the document asks of it.
class LoggingView : public IDocumentObserver {
public:
    LoggingView(ViewKind kind, std::string name, std::vector<std::string>& log)
        : m_kind(kind), m_name(std::move(name)), m_log(log)
    {}
    ViewKind GetViewKind() const override { return m_kind; }
    void InvalidateView() override { m_log.push_back(m_name + " invalidate"); }
    void RefreshAdjustmentDialogs() override { m_log.push_back(m_name + " refresh dialogs"); }
    void OnDocumentUpdate(IDocumentObserver* sender, int hint) override
    {
        const auto* from = dynamic_cast<LoggingView*>(sender);
        m_log.push_back(m_name + " update from " + (from ? from->m_name : "none") + " hint " +
                        std::to_string(hint));
    }

private:
    ViewKind m_kind;
    std::string m_name;
    std::vector<std::string>& m_log;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
}

// The bytes of the structure as a new document saves it.
inline std::vector<uint8_t> SavedBytes(const CStructure& s)
{
    ScriptedMessageService messages;
    TempFolder folder;
    CTolvanDoc doc;
    StageBridge(doc, s);
    EXPECT_TRUE(doc.DoSave(folder / "saved.brg", true));
    return ReadBytes(folder / "saved.brg");
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A document holding the single-arch test bridge, saved as a.brg in a temporary folder.
struct SavedSingleArchDocument {
    SavedSingleArchDocument()
    {
        StageBridge(doc, *test_bridges::SingleArchBridge());
        EXPECT_TRUE(doc.DoSave(folder / "a.brg", true));
    }

    ScriptedMessageService messages;
    TempFolder folder;
    CTolvanDoc doc;
};

// The path of a file in the examples folder of the sources.
inline std::string ExamplePath(const std::string& file)
{
    return std::string(TOLVAN_SOURCE_ROOT) + "/examples/" + file;
}

// A document of an example bridge.
inline std::unique_ptr<CTolvanDoc> OpenExample(const char* name)
{
    auto doc = std::make_unique<CTolvanDoc>();
    if (!doc->OpenDocumentFile(ExamplePath(name)))
        ADD_FAILURE() << "cannot open " << name;
    return doc;
}

// Adds a vehicle with its first axle at x (mm) and reassesses; returns its index.
inline int AddVehicle(CTolvanDoc& doc, double x,
                      const std::vector<std::pair<int, double>>& axles = {{0, 5.0}, {1800, 5.0}},
                      int direction = 1)
{
    doc.AddActiveLoad(test_bridges::Vehicle(axles, direction));
    const int i = doc.GetActiveLoadCount() - 1;
    doc.PlaceActiveLoad(i, x);
    doc.ReassessLiveLoads(true);
    return i;
}

} // namespace document_test
