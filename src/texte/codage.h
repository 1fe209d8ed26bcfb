#pragma once
// Le codage d'un fichier texte : les fichiers du bureau sont en Windows-1252, mais un
// arbitre ou un manager peut les avoir enregistrés ailleurs en UTF-8 ou en UTF-16.
// Les lecteurs ne voient jamais que des octets Windows-1252 : le décodage a lieu ici,
// une fois, à la lecture ; une réécriture rend le fichier dans son propre codage.
#include <string>
#include <string_view>

namespace krt {

enum class TCodage {
    Windows1252,
    Utf8,        // sans marque d'ordre
    Utf8Marque,  // EF BB BF en tête
    Utf16LE,     // FF FE en tête
    Utf16BE,     // FE FF en tête
};

// Une marque d'ordre UTF-8 ou UTF-16 décide ; sans marque, de l'UTF-8 valide qui contient
// au moins un caractère de plusieurs octets est de l'UTF-8 ; tout le reste est du
// Windows-1252 (un texte tout ASCII se lit de même dans les deux).
TCodage DetecterCodage(std::string_view octets);

struct TTexteDecode {
    std::string Octets;  // Windows-1252, sans marque d'ordre
    TCodage Codage = TCodage::Windows1252;
};

// Le texte rendu en octets Windows-1252 ; détecté Windows-1252, il est rendu tel quel.
// Un caractère que Windows-1252 n'a pas, ou une suite mal formée, lève EFormat avec un
// message qui nomme `nom` (le fichier) et la ligne : jamais de "?" silencieux.
TTexteDecode DecoderTexte(std::string_view octets, const std::string& nom);

// Octets Windows-1252 rendus dans le codage, marque d'ordre comprise.
std::string CoderTexte(std::string_view octets, TCodage codage);

}  // namespace krt
