// What the load-case library needs of the document: its file, the structure that new library
// loads are placed on, the library list that takes them and the service of its messages.
#pragma once

#include <memory>
#include <string>

class CLoad;
class CStructure;
class IMessageService;

class ILoadLibraryDocument {
public:
    virtual ~ILoadLibraryDocument() = default;
    // The document's file; empty when it has none.
    virtual std::string GetPathName() const = 0;
    // The structure new library loads are placed on.
    virtual const CStructure& GetModifiedStructure() const = 0;
    // Takes the load into the library at index i.
    virtual void InsertLibraryLoad(std::unique_ptr<CLoad> load, int i) = 0;
    // Shows what reading a load file reported.
    virtual IMessageService& GetMessages() const = 0;
};
