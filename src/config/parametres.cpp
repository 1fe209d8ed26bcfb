#include "config/parametres.h"

#include "texte/fichiers.h"

namespace krt {

std::string DonneNom(const TParametres& p, const std::string& numeroEquipe) {
    return numeroEquipe + p.Championnat + p.TypeJournee + p.NumJournee + ".ord";
}

std::string CheminIni(const TParametres& p) { return p.RepIni + "krt.ini"; }

namespace {

// `rep` relatif au dossier de krt.ini quand il n'est pas absolu, avec son "/" final.
std::string DossierRelatifIni(const TParametres& p, const std::string& rep) {
    std::string d = rep;
    // "./" (l'exemple) : le dossier de krt.ini lui-même, sans "./" dans les chemins montrés.
    while (d.starts_with("./")) d.erase(0, 2);
    if (d == ".") d.clear();
    if (d.empty() || d.front() != '/') d = DossierDe(CheminIni(p)) + d;
    if (!d.empty() && d.back() != '/') d += '/';
    return d;
}

}  // namespace

std::string DossierEquipes(const TParametres& p) { return DossierRelatifIni(p, p.RepEquipes); }

std::string DossierJournee(const TParametres& p) { return DossierRelatifIni(p, p.RepSauvegarde); }

}  // namespace krt
