// A file written beside its target and put in its place only by a successful commit.
#include "document/AtomicFileSink.h"

#include <QString>

CAtomicFileSink::CAtomicFileSink(const std::string& path) : m_file(QString::fromStdString(path))
{
    m_open = m_file.open(QIODevice::WriteOnly);
}

CAtomicFileSink::~CAtomicFileSink()
{
    if (m_open)
        m_file.cancelWriting();
}

bool CAtomicFileSink::Write(const uint8_t* data, std::size_t size)
{
    if (!m_open)
        return false;
    const qint64 length = static_cast<qint64>(size);
    return m_file.write(reinterpret_cast<const char*>(data), length) == length;
}

bool CAtomicFileSink::Commit()
{
    if (!m_open)
        return false;
    m_open = false;
    return m_file.commit();
}

std::string CAtomicFileSink::ErrorText() const
{
    return m_file.errorString().toStdString();
}

std::unique_ptr<IByteSink> CAtomicFileSink::Open(const std::string& path)
{
    return std::make_unique<CAtomicFileSink>(path);
}
