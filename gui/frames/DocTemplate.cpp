// Document templates and their document strings.
#include "gui/frames/DocTemplate.h"

#include "platform/StringTable.h"

CDocTemplate::CDocTemplate(unsigned resourceId, ContentFactory factory)
    : m_resourceId(resourceId), m_factory(std::move(factory))
{}

// Fields are separated by '\n'. For "A\nB\nC" with index 1, start moves past the first newline to
// 2, end is 3, and the result is "B"; an index past the last field gives empty, and the last field
// runs to the end of the text.
std::string CDocTemplate::GetDocString(DocStringIndex index) const
{
    const std::string text = LoadResourceString(m_resourceId);
    size_t start = 0;
    for (int field = 0; field < index; ++field) {
        start = text.find('\n', start);
        if (start == std::string::npos)
            return {};
        ++start;
    }
    const size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

QWidget* CDocTemplate::CreateContent(CTolvanDoc& document, CChildFrame& frame) const
{
    // Without a factory there is no content, and the result is null.
    return m_factory ? m_factory(document, frame) : nullptr;
}
