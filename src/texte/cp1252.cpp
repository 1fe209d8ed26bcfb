/*
 * Maps Windows-1252 bytes to Unicode and back, and reads and writes strict UTF-8. Only bytes 0x80
 * to 0x9F differ from Latin-1, so one 32-entry table serves both directions. It is indexed by byte
 * to get the code point, and searched linearly for the reverse. Output goes UnicodeDeOctet then
 * AjouterUtf8; input goes LireCaractereUtf8 then OctetCp1252.
 */
#include "texte/cp1252.h"

#include <array>

namespace krt {

namespace {

// 0x80..0x9F : les seuls octets qui diffèrent de Latin-1.
constexpr std::array<char32_t, 32> kPlage80 = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                               0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char32_t UnicodeDeOctet(unsigned char b) {
    // 0x80 reads kPlage80[0]. Every byte outside 0x80 to 0x9F is its own code point.
    if (b >= 0x80 && b < 0xA0) return kPlage80[b - 0x80];
    return b;
}

std::optional<char> OctetCp1252(char32_t c) {
    // ASCII and 0xA0 to 0xFF map to the same byte value. The undefined bytes hold their own value
    // in the table, so they round-trip through the search below.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t k = 0; k < kPlage80.size(); ++k)
        if (kPlage80[k] == c) return static_cast<char>(0x80 + k);
    return std::nullopt;
}

// '?' stands in for any character Windows-1252 lacks.
char OctetDeUnicode(char32_t c) { return OctetCp1252(c).value_or('?'); }

void AjouterUtf8(std::string& sortie, char32_t c) {
    // One byte below 0x80, two below 0x800, three below 0x10000, four above. For example 0xE9
    // becomes C3 A9.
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

std::optional<char32_t> LireCaractereUtf8(std::string_view s, std::size_t& i) {
    // i moves past the lead byte even when it is rejected, so a caller's loop always advances.
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    // Suites permises du deuxième octet selon l'octet de tête : elles écartent les formes
    // trop longues, les demi-paires UTF-16 (U+D800..U+DFFF) et ce qui dépasse U+10FFFF.
    int suite = 0;
    unsigned char min2 = 0x80, max2 = 0xBF;
    char32_t c = 0;
    // Leads C0 and C1 (overlong two-byte forms), 80 to BF (continuation bytes) and F5 to FF are
    // all rejected by the final else.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        suite = 1;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        suite = 2;
        c = b0 & 0x0F;
        // E0 needs a second byte from A0 to reject overlong forms; ED stops at 9F to reject
        // U+D800..U+DFFF.
        if (b0 == 0xE0) min2 = 0xA0;
        if (b0 == 0xED) max2 = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        suite = 3;
        c = b0 & 0x07;
        // F0 needs a second byte from 90 to reject overlong forms; F4 stops at 8F to cap at
        // U+10FFFF.
        if (b0 == 0xF0) min2 = 0x90;
        if (b0 == 0xF4) max2 = 0x8F;
    } else {
        return std::nullopt;
    }
    for (int k = 0; k < suite; ++k) {
        // A truncated sequence fails with i left after the continuation bytes already accepted.
        if (i >= s.size()) return std::nullopt;
        const auto b = static_cast<unsigned char>(s[i]);
        // Only the second byte uses the narrowed range; later bytes use 80 to BF.
        if (b < (k == 0 ? min2 : 0x80) || b > (k == 0 ? max2 : 0xBF)) return std::nullopt;
        c = (c << 6) | (b & 0x3F);
        ++i;
    }
    return c;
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
    while (i < utf8.size()) {
        const auto c = LireCaractereUtf8(utf8, i);
        // A malformed sequence or an unmapped character becomes '?', where DecoderTexte would
        // throw.
        sortie += c ? OctetDeUnicode(*c) : '?';
    }
    return sortie;
}

}  // namespace krt
