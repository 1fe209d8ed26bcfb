#include "commun.h"

#include "config/ini.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt::outils {

std::string Chemin(const std::string& utf8) { return Utf8VersCp1252(utf8); }

TParametres LireReglagesDepart(const std::optional<std::string>& ini) {
    TParametres p;
    if (ini) {
        // Un fichier qui n'est pas un krt.ini ne donnerait rien : le travail se ferait avec
        // les réglages d'un autre fichier.
        const std::string chemin = Chemin(*ini);
        const TLignes lignes = LireLignesFichier(chemin);
        if (!RessembleAKrtIni(lignes))
            throw EFormat(Ansi("Ce fichier n'est pas un krt.ini (ni [CHAMP] ni [JOURNEE]) : ") + chemin);
        LireReglages(p, lignes);
    } else {
        LitIni(p);
    }
    return p;
}

std::string Champ(const std::string& octets) {
    std::string t = Cp1252VersUtf8(octets);
    for (char& c : t)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return t;
}

}  // namespace krt::outils
