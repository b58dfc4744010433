// Little-endian byte sequences built by hand, to compare with what a record writes or to
// write over part of a stored record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/DoublePoint.h"

struct Bytes {
    std::vector<uint8_t> b;

    Bytes& Byte(uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    Bytes& Word(uint16_t v) { return Raw(&v, 2); }
    Bytes& Dword(uint32_t v) { return Raw(&v, 4); }
    Bytes& Int(int32_t v) { return Raw(&v, 4); }
    Bytes& Dbl(double v) { return Raw(&v, 8); }
    Bytes& Pt(const CDoublePoint& p) { return Dbl(p.x).Dbl(p.y); }
    // The characters alone, without a length prefix.
    Bytes& Text(const std::string& s) { return Raw(s.data(), s.size()); }
    // A short string: one length byte, then the characters.
    Bytes& Str(const std::string& s) { return Byte(static_cast<uint8_t>(s.size())).Text(s); }
    // A new class record: 0xFFFF, schema 1, the name's length and the name.
    Bytes& Class(const std::string& name)
    {
        return Word(0xFFFF).Word(1).Word(static_cast<uint16_t>(name.size())).Text(name);
    }
    operator const std::vector<uint8_t>&() const { return b; }

private:
    Bytes& Raw(const void* data, std::size_t size)
    {
        const auto* raw = static_cast<const uint8_t*>(data);
        b.insert(b.end(), raw, raw + size);
        return *this;
    }
};

// Writes the value's bytes over the sequence from offset at.
inline void Patch(std::vector<uint8_t>& bytes, std::size_t at, const Bytes& value)
{
    std::copy(value.b.begin(), value.b.end(), bytes.begin() + static_cast<long>(at));
}
