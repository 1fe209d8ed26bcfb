/*
 * Turns file bytes in one of the supported encodings into Windows-1252 bytes, and back again.
 * DetecterCodage picks the encoding from a byte-order mark or by trying strict UTF-8. DecoderTexte
 * strips the mark and feeds each decoded character to a TDecodeur, which maps it to one byte or
 * throws EFormat naming the file and the line. CoderTexte writes the same mark first, so a file
 * rewritten with its detected TCodage keeps its encoding.
 */
#include "texte/codage.h"

#include <cstddef>
#include <cstdio>
#include <optional>

#include "texte/cp1252.h"
#include "texte/erreurs.h"

namespace krt {

namespace {

constexpr std::string_view kMarqueUtf8 = "\xEF\xBB\xBF";
constexpr std::string_view kMarqueUtf16LE = "\xFF\xFE";
constexpr std::string_view kMarqueUtf16BE = "\xFE\xFF";

// The mark written and skipped for each encoding. Windows1252 and Utf8 give an empty view, so
// substr in DecoderTexte strips nothing for them.
std::string_view Marque(TCodage codage) {
    switch (codage) {
        case TCodage::Utf8Marque:
            return kMarqueUtf8;
        case TCodage::Utf16LE:
            return kMarqueUtf16LE;
        case TCodage::Utf16BE:
            return kMarqueUtf16BE;
        case TCodage::Windows1252:
        case TCodage::Utf8:
            break;
    }
    return {};
}

// L'UTF-8 est-il valide, et a-t-il au moins un caractère de plusieurs octets ?
bool Utf8SansAscii(std::string_view octets) {
    // False on any malformed sequence and also for pure ASCII, so empty and all-ASCII files are
    // classed as Windows-1252.
    bool multiOctets = false;
    std::size_t i = 0;
    while (i < octets.size()) {
        const std::size_t debut = i;
        if (!LireCaractereUtf8(octets, i)) return false;
        multiOctets = multiOctets || i - debut > 1;
    }
    return multiOctets;
}

// Décodage caractère par caractère vers Windows-1252, la ligne comptée pour les messages.
class TDecodeur {
public:
    // Keeps a reference to nom, so the decoder must not outlive the caller's string.
    TDecodeur(std::string_view forme, const std::string& nom) : forme_(forme), nom_(nom) {}

    void Ajouter(char32_t c) {
        const std::optional<char> octet = OctetCp1252(c);
        if (!octet) {
            char code[16];
            // At least four hex digits: code point 0x4E2D prints "U+4E2D".
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            throw EFormat(Ansi("Caractère ") + code + Ansi(" sans équivalent en Windows-1252") + Lieu());
        }
        // Counted after conversion: a '\n' byte moves the count to the next line, so Lieu reports
        // the line holding the rejected character.
        if (*octet == '\n') ++ligne_;
        sortie_ += *octet;
    }
    [[noreturn]] void MalForme() const {
        throw EFormat(Ansi("Texte ") + std::string(forme_) + Ansi(" mal formé") + Lieu());
    }
    void Reserver(std::size_t taille) { sortie_.reserve(taille); }
    // Only callable on an rvalue; the output is moved out.
    std::string Sortie() && { return std::move(sortie_); }

private:
    std::string Lieu() const {
        return Ansi(" à la ligne ") + std::to_string(ligne_) + Ansi(" du fichier ") + nom_;
    }

    std::string_view forme_;
    const std::string& nom_;
    std::string sortie_;
    std::size_t ligne_ = 1;
};

std::string DecoderUtf8(std::string_view octets, const std::string& nom) {
    TDecodeur d("UTF-8", nom);
    // Windows-1252 output never has more bytes than the UTF-8 input.
    d.Reserver(octets.size());
    std::size_t i = 0;
    while (i < octets.size()) {
        const std::optional<char32_t> c = LireCaractereUtf8(octets, i);
        if (!c) d.MalForme();
        d.Ajouter(*c);
    }
    return std::move(d).Sortie();
}

std::string DecoderUtf16(std::string_view octets, bool petitBout, const std::string& nom) {
    TDecodeur d("UTF-16", nom);
    d.Reserver(octets.size() / 2);
    const auto unite = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(octets[i]), b = static_cast<unsigned char>(octets[i + 1]);
        // Bytes 0x41 0x00 give 0x0041 in little-endian and 0x4100 in big-endian.
        return petitBout ? char32_t(a | (b << 8)) : char32_t((a << 8) | b);
    };
    std::size_t i = 0;
    for (; i + 1 < octets.size(); i += 2) {
        const char32_t u = unite(i);
        // A low surrogate with no high one before it is malformed.
        if (u >= 0xDC00 && u <= 0xDFFF) d.MalForme();
        if (u >= 0xD800 && u <= 0xDBFF) {
            // Une paire : toujours hors de Windows-1252, mais une demi-paire seule est mal formée.
            if (i + 3 >= octets.size()) d.MalForme();
            const char32_t v = unite(i + 2);
            if (v < 0xDC00 || v > 0xDFFF) d.MalForme();
            // For 0xD83D then 0xDE00: 0x10000 + 0xF400 + 0x200 = 0x1F600. Ajouter then throws,
            // since no Windows-1252 byte exists for it.
            d.Ajouter(0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00));
            // Together with the loop's own step, this skips both units of the pair.
            i += 2;
            continue;
        }
        d.Ajouter(u);
    }
    // An even length ends with i equal to the size; an odd length stops one byte short.
    if (i != octets.size()) d.MalForme();  // un octet orphelin à la fin
    return std::move(d).Sortie();
}

void AjouterUtf16(std::string& sortie, char32_t c, bool petitBout) {
    // Only the low 16 bits are written. UnicodeDeOctet never returns more than 0xFFFF, so one code
    // unit per byte is enough.
    const auto haut = static_cast<char>(c >> 8), bas = static_cast<char>(c & 0xFF);
    sortie += petitBout ? bas : haut;
    sortie += petitBout ? haut : bas;
}

}  // namespace

TCodage DetecterCodage(std::string_view octets) {
    if (octets.starts_with(kMarqueUtf8)) return TCodage::Utf8Marque;
    if (octets.starts_with(kMarqueUtf16LE)) return TCodage::Utf16LE;
    if (octets.starts_with(kMarqueUtf16BE)) return TCodage::Utf16BE;
    return Utf8SansAscii(octets) ? TCodage::Utf8 : TCodage::Windows1252;
}

TTexteDecode DecoderTexte(std::string_view octets, const std::string& nom) {
    const TCodage codage = DetecterCodage(octets);
    const std::string_view texte = octets.substr(Marque(codage).size());
    switch (codage) {
        case TCodage::Utf8:
        case TCodage::Utf8Marque:
            return {DecoderUtf8(texte, nom), codage};
        case TCodage::Utf16LE:
            return {DecoderUtf16(texte, true, nom), codage};
        case TCodage::Utf16BE:
            return {DecoderUtf16(texte, false, nom), codage};
        case TCodage::Windows1252:
            break;
    }
    // Windows-1252 input comes back byte for byte, unchecked.
    return {std::string(octets), codage};
}

std::string CoderTexte(std::string_view octets, TCodage codage) {
    if (codage == TCodage::Windows1252) return std::string(octets);
    std::string sortie(Marque(codage));
    const bool utf16 = codage == TCodage::Utf16LE || codage == TCodage::Utf16BE;
    sortie.reserve(sortie.size() + octets.size() * 2);
    for (const char b : octets) {
        const char32_t c = UnicodeDeOctet(static_cast<unsigned char>(b));
        if (utf16)
            AjouterUtf16(sortie, c, codage == TCodage::Utf16LE);
        else
            AjouterUtf8(sortie, c);
    }
    return sortie;
}

}  // namespace krt
