// Un second bureau pour les tests d'écriture sûre : un autre processus (éventuellement
// sous un autre utilisateur) qui réécrit les fichiers comme le ferait le programme.
//   krt-essai-ecriture ecrire CHEMIN            remplace CHEMIN par une ligne "nouveau"
//   krt-essai-ecriture changeconf DOSSIER ENTETE N   N réécritures de la valeur ENTETE de krt.ini
//   krt-essai-ecriture modini DOSSIER N          N réécritures de la journée de krt.ini
// Code 0 réussi, 2 erreur (son message UTF-8 sur la sortie d'erreur), 64 usage.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/ini.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

int main(int argc, char** argv) {
    using namespace krt;
    if (argc < 3) return 64;
    const std::string ordre = argv[1];
    try {
        if (ordre == "ecrire") {
            EcrireLignesFichier(Utf8VersCp1252(argv[2]), {"nouveau"});
            return 0;
        }
        TParametres p;
        p.RepIni = Utf8VersCp1252(argv[2]);
        if (ordre == "changeconf" && argc == 5) {
            for (int i = 0, n = std::atoi(argv[4]); i < n; ++i)
                ChangeConf(p, argv[3], "valeur " + std::to_string(i));
            return 0;
        }
        if (ordre == "modini" && argc == 4) {
            for (int i = 0, n = std::atoi(argv[3]); i < n; ++i)
                Modini(p, {"D1", p.RepIni, "J", std::to_string(i), "eq/", "sv/", "11"});
            return 0;
        }
    } catch (const EKrt& e) {
        std::fprintf(stderr, "%s\n", Cp1252VersUtf8(e.what()).c_str());
        return 2;
    }
    return 64;
}
