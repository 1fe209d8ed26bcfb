#pragma once
// Conversion d'un texte en entier 32 bits : blancs de tête, signe facultatif,
// chiffres décimaux, ou hexadécimal après "$", "x" ou "X". Rien d'autre.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace krt {

// Entier ou rien, sans exception.
std::optional<std::int32_t> EssaiStrToInt(std::string_view texte);

// Entier, ou EConversion "'%s' n'est pas une valeur entière correcte".
std::int32_t StrToInt(std::string_view texte);

// Le message d'erreur de conversion pour ce texte (octets Windows-1252).
std::string MessageConversion(std::string_view texte);

// Écriture décimale canonique.
std::string IntToStr(std::int64_t valeur);

// Un nombre et son nom, au pluriel dès deux : "1 équipe", "0 message remis", "3 blocs".
std::string Nombre(std::int64_t n, std::string_view singulier, std::string_view pluriel);

}  // namespace krt
