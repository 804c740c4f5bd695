#pragma once

#include <array>

// Knowledge files are fixed records of this many bytes.
constexpr int SatzGroesse = 51;
using TSatz = std::array<char, SatzGroesse>;
