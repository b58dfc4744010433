// Destination of a file being saved: written in full and then committed. Dropped without a
// commit, it leaves the target as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class IByteSink {
public:
    virtual ~IByteSink() = default;
    virtual bool Write(const uint8_t* data, std::size_t size) = 0;
    // Makes the bytes written the target's content; false when that fails.
    virtual bool Commit() = 0;
    // Why the last Write or Commit failed.
    virtual std::string ErrorText() const = 0;
};

// Opens a sink on a target path.
using ByteSinkFactory = std::function<std::unique_ptr<IByteSink>(const std::string& path)>;
