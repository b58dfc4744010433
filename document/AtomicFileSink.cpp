// A file written beside its target and put in its place only by a successful commit.
#include "document/AtomicFileSink.h"

#include <QString>

// Unbuffered: a buffered write that fails at the commit's flush (a full disk, a file size
// limit) still lets QSaveFile commit the cut file, and its error text reads "Unknown error".
CAtomicFileSink::CAtomicFileSink(const std::string& path) : m_file(QString::fromStdString(path))
{
    m_open = m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

CAtomicFileSink::~CAtomicFileSink()
{
    if (m_open)
        m_file.cancelWriting();
}

// A short write is followed by another, which fails with the system's reason.
bool CAtomicFileSink::Write(const uint8_t* data, std::size_t size)
{
    if (!m_open)
        return false;
    const char* next = reinterpret_cast<const char*>(data);
    qint64 left = static_cast<qint64>(size);
    while (left > 0) {
        const qint64 written = m_file.write(next, left);
        if (written <= 0)
            return false;
        next += written;
        left -= written;
    }
    return true;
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
