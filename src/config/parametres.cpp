#include "config/parametres.h"

namespace krt {

std::string DonneNom(const TParametres& p, const std::string& numeroEquipe) {
    return numeroEquipe + p.Championnat + p.TypeJournee + p.NumJournee + ".ord";
}

std::string CheminIni(const TParametres& p) { return p.RepIni + "krt.ini"; }

}  // namespace krt
