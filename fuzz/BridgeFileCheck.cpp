// Opening, saving and opening again the bytes of a bridge file, answering every question.
#include "fuzz/BridgeFileCheck.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "document/TolvanDoc.h"
#include "platform/MessageService.h"

namespace {

// Answers Yes to every question and keeps the texts shown.
class AnsweringMessages : public IMessageService {
public:
    AnsweringMessages() = default;
    AnsweringMessages(const AnsweringMessages&) = delete;
    AnsweringMessages& operator=(const AnsweringMessages&) = delete;

    MessageAnswer Show(const Message& message) override
    {
        texts.push_back(message.text);
        return message.buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
    }
    std::string Last() const { return texts.empty() ? std::string() : texts.back(); }

    std::vector<std::string> texts;
};

// A folder of this process under the system's temporary folder.
const std::filesystem::path& WorkFolder()
{
    static const std::filesystem::path folder = [] {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("tolvan-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// The saved file opens again and says nothing that opening its source did not say (a warning
// on what the file holds, such as a negative factor, comes again).
std::string CheckOpened(CTolvanDoc& doc, const std::string& savedPath, AnsweringMessages& messages)
{
    const std::vector<std::string> onOpen = messages.texts;
    if (!doc.DoSave(savedPath, true))
        return "a file that opened did not save: " + messages.Last();
    CTolvanDoc again(doc.GetServices());
    const std::size_t before = messages.texts.size();
    if (!again.OpenDocumentFile(savedPath))
        return "a saved file did not open again: " + messages.Last();
    for (std::size_t i = before; i < messages.texts.size(); ++i) {
        if (std::find(onOpen.begin(), onOpen.end(), messages.texts[i]) == onOpen.end())
            return "opening a saved file showed a message: " + messages.texts[i];
    }
    return std::string();
}

} // namespace

std::string CheckBridgeFileRoundTrip(const uint8_t* data, std::size_t size)
{
    const std::string path = (WorkFolder() / "input.brg").string();
    const std::string savedPath = (WorkFolder() / "saved.brg").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    AnsweringMessages messages;
    Services services;
    services.messages = messages;
    std::string failure;
    {
        CTolvanDoc doc(services);
        if (doc.OpenDocumentFile(path))
            failure = CheckOpened(doc, savedPath, messages);
        else if (messages.texts.empty())
            failure = "a file was refused without a message";
        else if (!doc.GetPathName().empty())
            failure = "a refused file became the document's file";
    }
    std::error_code ec;
    std::filesystem::remove(savedPath, ec);
    return failure;
}
