/*
 * Parses text strictly as a 32-bit integer: leading spaces, one optional sign, then decimal digits
 * or a hex prefix with hex digits. Anything else, including trailing spaces, gives nullopt.
 * StrToInt turns that into EConversion, and Nombre formats a count with its noun.
 */
#include "texte/entier.h"

#include "texte/cp1252.h"
#include "texte/erreurs.h"

namespace krt {

namespace {

int ValeurChiffre(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    // A digit at or above the base is refused: 'a' in decimal gives 10, which is not below 10.
    return v < base ? v : -1;
}

}  // namespace

std::optional<std::int32_t> EssaiStrToInt(std::string_view texte) {
    std::size_t i = 0;
    while (i < texte.size() && texte[i] == ' ') ++i;
    bool negatif = false;
    // Only one sign is taken, so "--1" fails on the second '-'.
    if (i < texte.size() && (texte[i] == '-' || texte[i] == '+')) negatif = texte[i++] == '-';
    int base = 10;
    // The prefix comes after the sign: "-$10" gives -16.
    if (i < texte.size() && (texte[i] == '$' || texte[i] == 'x' || texte[i] == 'X')) {
        base = 16;
        ++i;
    }
    // Empty text, only spaces, or a lone sign or prefix with no digits fails here.
    if (i >= texte.size()) return std::nullopt;
    // 64 bits : la valeur reste exacte jusqu'au contrôle de plage
    std::int64_t valeur = 0;
    // Decimal allows 0x80000000 so that -2147483648 fits. The check after each digit stops a long
    // string before the 64-bit value could overflow.
    const std::int64_t plafond = base == 16 ? 0xFFFFFFFFLL : 0x80000000LL;
    for (; i < texte.size(); ++i) {
        const int chiffre = ValeurChiffre(texte[i], base);
        if (chiffre < 0) return std::nullopt;
        valeur = valeur * base + chiffre;
        if (valeur > plafond) return std::nullopt;
    }
    if (base == 16) {
        // L'hexadécimal couvre les 32 bits : $FFFFFFFF vaut -1.
        auto brut = static_cast<std::uint32_t>(valeur);
        // Negated with unsigned wrap-around: "-$1" gives 0xFFFFFFFF, then -1.
        if (negatif) brut = 0u - brut;
        return static_cast<std::int32_t>(brut);
    }
    // Negative values are returned before the check below, so -0x80000000 is the int32 minimum.
    if (negatif) return static_cast<std::int32_t>(-valeur);
    // Positive 2147483648 passes the plafond check but is refused here.
    if (valeur > 0x7FFFFFFFLL) return std::nullopt;
    return static_cast<std::int32_t>(valeur);
}

std::string MessageConversion(std::string_view texte) {
    // append plutôt que "'" + texte : faux avertissement restrict de GCC 12 optimisé.
    return std::string("'").append(texte) + Ansi("' n'est pas une valeur entière correcte");
}

std::int32_t StrToInt(std::string_view texte) {
    if (auto v = EssaiStrToInt(texte)) return *v;
    throw EConversion(MessageConversion(texte));
}

std::string IntToStr(std::int64_t valeur) { return std::to_string(valeur); }

std::string Nombre(std::int64_t n, std::string_view singulier, std::string_view pluriel) {
    // The plural starts at 2, so 0, 1 and negative counts take the singular.
    return IntToStr(n) + " " + std::string(n > 1 ? pluriel : singulier);
}

}  // namespace krt
