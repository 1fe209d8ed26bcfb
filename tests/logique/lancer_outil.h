#pragma once
// Lancer un outil en ligne de commande dans un test : sans shell, dans un dossier donné,
// sorties standard et d'erreur gardées, une limite de temps (un outil figé fait échouer
// le test au lieu de le bloquer).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace krt::essai {

struct TExecution {
    int code = -1;  // -1 : arrêté par un signal
    std::string sortie;
    std::string erreurs;
};

inline std::string Contenu(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

struct TLancement {
    std::string Dossier;         // dossier courant de l'outil
    std::string DossierSorties;  // où ses sorties sont gardées le temps du lancement
    unsigned LimiteSecondes = 10;
    std::vector<std::pair<std::string, std::string>> Environnement;  // variables ajoutées
};

// `programme` cherché dans PATH s'il n'a pas de "/".
inline TExecution LancerOutil(const std::string& programme, const std::vector<std::string>& arguments,
                              const TLancement& l) {
    const std::string sortie = l.DossierSorties + "/.sortie", erreurs = l.DossierSorties + "/.erreurs";
    const pid_t pid = fork();
    if (pid == 0) {
        const int o = open(sortie.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int e = open(erreurs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0 || chdir(l.Dossier.c_str()) != 0) _exit(127);
        alarm(l.LimiteSecondes);
        dup2(o, 1);
        dup2(e, 2);
        for (const auto& [nom, valeur] : l.Environnement) setenv(nom.c_str(), valeur.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(programme.c_str())};
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(programme.c_str(), argv.data());
        _exit(127);
    }
    int statut = 0;
    waitpid(pid, &statut, 0);
    TExecution r{WIFEXITED(statut) ? WEXITSTATUS(statut) : -1, Contenu(sortie), Contenu(erreurs)};
    std::filesystem::remove(sortie);
    std::filesystem::remove(erreurs);
    return r;
}

}  // namespace krt::essai
