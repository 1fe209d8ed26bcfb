#include "texte/cp1252.h"

#include <array>

namespace krt {

namespace {

// 0x80..0x9F : les seuls octets qui diffèrent de Latin-1.
constexpr std::array<char32_t, 32> kPlage80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AjouterUtf8(std::string& sortie, char32_t c) {
    if (c < 0x80) {
        sortie += static_cast<char>(c);
    } else if (c < 0x800) {
        sortie += static_cast<char>(0xC0 | (c >> 6));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        sortie += static_cast<char>(0xE0 | (c >> 12));
        sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        sortie += static_cast<char>(0xF0 | (c >> 18));
        sortie += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Décode un caractère UTF-8 à partir de i ; une séquence invalide donne U+FFFD.
char32_t LireUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    int suite = 0;
    char32_t c = 0;
    if ((b0 & 0xE0) == 0xC0) { suite = 1; c = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { suite = 2; c = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { suite = 3; c = b0 & 0x07; }
    else return 0xFFFD;
    for (int k = 0; k < suite; ++k) {
        if (i >= s.size()) return 0xFFFD;
        const auto b = static_cast<unsigned char>(s[i]);
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (b & 0x3F);
        ++i;
    }
    return c;
}

}  // namespace

char32_t UnicodeDeOctet(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) return kPlage80[b - 0x80];
    return b;
}

char OctetDeUnicode(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t k = 0; k < kPlage80.size(); ++k)
        if (kPlage80[k] == c) return static_cast<char>(0x80 + k);
    return '?';
}

std::string Cp1252VersUtf8(std::string_view octets) {
    std::string sortie;
    sortie.reserve(octets.size() + octets.size() / 8);
    for (char b : octets) AjouterUtf8(sortie, UnicodeDeOctet(static_cast<unsigned char>(b)));
    return sortie;
}

std::string Utf8VersCp1252(std::string_view utf8) {
    std::string sortie;
    sortie.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) sortie += OctetDeUnicode(LireUtf8(utf8, i));
    return sortie;
}

}  // namespace krt
