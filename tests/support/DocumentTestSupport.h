// Views, a temporary folder, the test bridges and byte helpers for the document tests.
#pragma once

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "assessment/Load.h"
#include "document/DocumentObserver.h"
#include "document/TolvanDoc.h"
#include "model/Structure.h"
#include "support/ByteBuilder.h"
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

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

} // namespace document_test
