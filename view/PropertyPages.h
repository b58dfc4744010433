// The pages of the bridge property sheet, in their order.
#pragma once

inline constexpr int PROPERTY_PAGE_DETAILS = 0;
inline constexpr int PROPERTY_PAGE_ARCHES = 1;
inline constexpr int PROPERTY_PAGE_PIERS = 2; // piers, abutments and fill
inline constexpr int PROPERTY_PAGE_BACKING = 3;
inline constexpr int PROPERTY_PAGE_ROAD = 4;
