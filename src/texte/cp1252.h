#pragma once
// Code page Windows-1252 <-> UTF-8, sans Qt : la logique travaille en octets
// Windows-1252, l'affichage et la ligne de commande en Unicode.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace krt {

// Code Unicode de l'octet b (les cinq octets non définis donnent le contrôle C1 de même valeur).
char32_t UnicodeDeOctet(unsigned char b);

// L'octet est-il un caractère de contrôle (C0, DEL, ou C1 des octets non définis) ?
inline bool EstControle(unsigned char b) {
    const char32_t c = UnicodeDeOctet(b);
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Le texte contient-il un caractère de contrôle (fin de ligne comprise) ?
inline bool ContientControle(std::string_view texte) {
    for (char c : texte)
        if (EstControle(static_cast<unsigned char>(c))) return true;
    return false;
}

// Octet Windows-1252 du caractère c, ou '?' s'il n'en a pas.
char OctetDeUnicode(char32_t c);
// Octet Windows-1252 du caractère c, rien s'il n'en a pas.
std::optional<char> OctetCp1252(char32_t c);

// Un caractère UTF-8 strict à partir de i (ni forme trop longue, ni demi-paire UTF-16,
// ni au-delà de U+10FFFF). Mal formé : rien, et i passe l'octet de tête et les suites
// déjà valides (la plus longue partie mal formée compte pour un caractère).
std::optional<char32_t> LireCaractereUtf8(std::string_view s, std::size_t& i);

// Ajoute le caractère c en UTF-8.
void AjouterUtf8(std::string& sortie, char32_t c);

std::string Cp1252VersUtf8(std::string_view octets);
std::string Utf8VersCp1252(std::string_view utf8);

// Littéral écrit en UTF-8 dans le source, rendu en octets Windows-1252.
inline std::string Ansi(std::string_view utf8) { return Utf8VersCp1252(utf8); }

}  // namespace krt
