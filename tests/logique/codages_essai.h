#pragma once
// Outil des tests de codages : un texte Windows-1252 rendu en UTF-8 ou UTF-16 par l'iconv
// de la glibc, indépendant du codage du programme, marque d'ordre ajoutée s'il en faut une.
#include <iconv.h>

#include <stdexcept>
#include <string>

#include "texte/codage.h"

namespace krt::essai {

inline std::string Recoder(const std::string& cp1252, TCodage codage) {
    const char* vers = "UTF-8";
    std::string sortie;
    switch (codage) {
        case TCodage::Windows1252:
            return cp1252;
        case TCodage::Utf8:
            break;
        case TCodage::Utf8Marque:
            sortie = "\xEF\xBB\xBF";
            break;
        case TCodage::Utf16LE:
            vers = "UTF-16LE";
            sortie = "\xFF\xFE";
            break;
        case TCodage::Utf16BE:
            vers = "UTF-16BE";
            sortie = "\xFE\xFF";
            break;
    }
    iconv_t cd = ::iconv_open(vers, "CP1252");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
    std::string entree = cp1252;
    char* e = entree.data();
    std::size_t reste = entree.size();
    std::string tampon(entree.size() * 4 + 4, '\0');
    char* s = tampon.data();
    std::size_t place = tampon.size();
    const std::size_t n = ::iconv(cd, &e, &reste, &s, &place);
    ::iconv_close(cd);
    if (n == static_cast<std::size_t>(-1)) throw std::runtime_error("iconv : octet non défini en CP1252");
    return sortie + tampon.substr(0, tampon.size() - place);
}

// Nom lisible d'un codage, pour les noms de cas.
inline const char* NomCodage(TCodage codage) {
    switch (codage) {
        case TCodage::Windows1252:
            return "Windows1252";
        case TCodage::Utf8:
            return "Utf8";
        case TCodage::Utf8Marque:
            return "Utf8Marque";
        case TCodage::Utf16LE:
            return "Utf16LE";
        case TCodage::Utf16BE:
            return "Utf16BE";
    }
    return "?";
}

inline constexpr TCodage kTousCodages[] = {TCodage::Windows1252, TCodage::Utf8, TCodage::Utf8Marque,
                                           TCodage::Utf16LE, TCodage::Utf16BE};

}  // namespace krt::essai
