#pragma once
// La frontière Qt : octets Windows-1252 de la logique <-> QString des contrôles.
#include <QString>
#include <string>
#include <string_view>

namespace krt {

QString VersUnicode(std::string_view octets);
// Un caractère absent de Windows-1252 devient "?".
std::string VersAnsi(const QString& texte);
// Chaque caractère du texte existe-t-il en Windows-1252 (VersAnsi ne perd rien) ?
bool EnAnsi(const QString& texte);

}  // namespace krt
