// A file written beside its target and put in its place only by a successful commit.
#pragma once

#include <QSaveFile>

#include "document/ByteSink.h"

class CAtomicFileSink : public IByteSink {
public:
    // Opens the temporary file beside path; a failure shows in the first Write.
    explicit CAtomicFileSink(const std::string& path);
    ~CAtomicFileSink() override;

    bool Write(const uint8_t* data, std::size_t size) override;
    bool Commit() override;
    std::string ErrorText() const override;

    static std::unique_ptr<IByteSink> Open(const std::string& path);

private:
    QSaveFile m_file;
    bool m_open = false;
};
