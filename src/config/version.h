#pragma once
// Légende "Version" de la boîte A propos : écrite aussi en tête de chaque fichier d'ordres.
namespace krt {
inline constexpr const char* kVersion = "Version 3.1";
}
