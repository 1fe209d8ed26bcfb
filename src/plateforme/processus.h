#pragma once
// Lancer un programme sans shell (posix_spawn) et suivre son issue, sans Qt : le bureau
// comme krt-verif s'en servent. Chemins, arguments et messages en UTF-8 (ceux du système).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace krt {

// 0 : `nom` désigne un fichier exécutable, dont `chemin` reçoit le chemin ; 2 : introuvable ;
// 5 : pas exécutable. Un nom sans "/" se cherche dans PATH comme le ferait un shell.
int ResoudreProgramme(const std::string& nom, std::string& chemin);

struct TDemarrage {
    std::string Programme;
    std::vector<std::string> Arguments;
    // Donnée sur l'entrée standard quand AvecEntree ; sinon /dev/null.
    bool AvecEntree = false;
    std::string_view Entree;
    // Combien de temps attendre qu'il s'arrête (ms) ; négatif : jusqu'à son arrêt.
    int AttenteMs = -1;
    // Encore en marche au bout de l'attente : arrêté (SIGKILL) au lieu d'être laissé.
    bool ArreterApresAttente = false;
    // Appelé toutes les dix millisecondes environ pendant l'attente (fenêtres redessinées).
    std::function<void()> Patienter;
    // Sa sortie standard gardée (dernière ligne rendue) ; sinon /dev/null.
    bool CaptureSortie = false;
    // Une session à lui : la fermeture du terminal du bureau ne l'arrête pas.
    bool SessionPropre = true;
    // Combien de lignes de la fin de sa sortie d'erreur rendre quand il échoue (msmtp dit la
    // cause une ligne avant son "could not send mail").
    int LignesErreur = 1;
};

struct TIssueProgramme {
    // 33 : démarré ; 2 : introuvable ; 5 : pas exécutable ; 0 : autre échec du démarrage.
    int Code = 0;
    bool Arrete = false;  // arrêté pendant l'attente
    int Sortie = 0;       // son code de sortie quand il s'est arrêté seul
    int Signal = 0;       // le signal qui l'a arrêté, 0 sinon
    // Les LignesErreur dernières lignes non vides de sa sortie d'erreur quand il a échoué, la
    // plus ancienne d'abord, jointes par " ; " (UTF-8, 300 octets au plus chacune).
    std::string FinErreurs;
    // Avec CaptureSortie, la dernière ligne non vide de sa sortie standard quand il s'est arrêté.
    std::string DerniereLigneSortie;
    std::string Chemin;  // le programme trouvé (PATH parcouru)
    int Pid = 0;         // encore en marche après l'attente : à récolter par ProcessusArrete
};

TIssueProgramme ExecuterProgramme(const TDemarrage& demarrage);

// true quand ce programme lancé s'est arrêté (il est alors récolté) ; n'attend pas.
bool ProcessusArrete(int pid);

}  // namespace krt
