#pragma once

#include <span>

// The provinces of Türkiye by plate code, each with its districts separated by '|' (UTF-8). Provinces
// without a metropolitan municipality keep their central district "Merkez".
struct ProvinceData
{
    int plate;
    const char *name;
    const char *districts;
};

std::span<const ProvinceData> provinceData();
