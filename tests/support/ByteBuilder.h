// Little-endian byte sequences built by hand, to compare with what a record writes.
#pragma once

#include <cstdint>
#include <cstring>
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
    Bytes& Int(int32_t v) { return Raw(&v, 4); }
    Bytes& Dbl(double v) { return Raw(&v, 8); }
    Bytes& Pt(const CDoublePoint& p) { return Dbl(p.x).Dbl(p.y); }
    // The characters alone, without a length prefix.
    Bytes& Text(const char* s) { return Raw(s, std::strlen(s)); }

private:
    Bytes& Raw(const void* data, std::size_t size)
    {
        const auto* raw = static_cast<const uint8_t*>(data);
        b.insert(b.end(), raw, raw + size);
        return *this;
    }
};
