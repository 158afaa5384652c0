// The characters of the keys the tape's key handlers test for.
#pragma once

namespace qvCalObj::KeyChars {

constexpr char16_t KeyCtrlC = 3;
constexpr char16_t KeyBackspace = 8;
constexpr char16_t KeyTab = 9;
constexpr char16_t KeyEnter = 13;
constexpr char16_t KeyCtrlV = 22;
constexpr char16_t KeyCtrlX = 24;
constexpr char16_t KeyCtrlZ = 26;
constexpr char16_t KeyEsc = 27;

} // namespace qvCalObj::KeyChars
