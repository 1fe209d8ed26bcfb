#include "commun.h"

#include "config/ini.h"
#include "texte/cp1252.h"
#include "texte/fichiers.h"

namespace krt::outils {

std::string Chemin(const std::string& utf8) { return Utf8VersCp1252(utf8); }

TParametres LireReglagesDepart(const std::optional<std::string>& ini) {
    TParametres p;
    if (ini)
        LireReglages(p, LireLignesFichier(Chemin(*ini)));
    else
        LitIni(p);
    return p;
}

std::string Champ(const std::string& octets) {
    std::string t = Cp1252VersUtf8(octets);
    for (char& c : t)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return t;
}

}  // namespace krt::outils
