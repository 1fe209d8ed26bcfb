/*
 * Converts text one unit at a time in both directions, using UnicodeDeOctet and OctetDeUnicode.
 * Each byte becomes exactly one QChar, and each non-surrogate QChar becomes exactly one byte.
 */
#include "ui/codec.h"

#include "texte/cp1252.h"

namespace krt {

QString VersUnicode(std::string_view octets) {
    QString texte;
    texte.reserve(static_cast<qsizetype>(octets.size()));
    for (char b : octets) texte += QChar(static_cast<char16_t>(UnicodeDeOctet(static_cast<unsigned char>(b))));
    return texte;
}

std::string VersAnsi(const QString& texte) {
    std::string octets;
    octets.reserve(static_cast<std::size_t>(texte.size()));
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        // A surrogate pair is consumed whole and gives a single '?', and a lone surrogate also
        // gives '?'.
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate()) ++i;
        octets += c.isSurrogate() ? '?' : OctetDeUnicode(c.unicode());
    }
    return octets;
}

bool EnAnsi(const QString& texte) {
    for (const QChar c : texte)
        if (c.isSurrogate() || (OctetDeUnicode(c.unicode()) == '?' && c != u'?')) return false;
    return true;
}

}  // namespace krt
