#pragma once
// Services du système dont la logique a besoin, derrière une interface :
// une implémentation Linux dans la couche fenêtres, un faux dans les tests.
#include <string>
#include <vector>

namespace krt {

// Ce qu'on sait d'un programme lancé après une courte attente : démarré ou non,
// puis, s'il s'est déjà arrêté, arrêté en erreur ou non.
struct TIssueLancement {
    // 32 ou plus : démarré (2 : introuvable, 5 : pas exécutable, 0 : autre échec).
    int Code = 0;
    // Démarré, puis arrêté pendant l'attente avec un code non nul ou par un signal.
    bool EnErreur = false;
    // Son code de sortie ; -1 quand un signal l'a arrêté.
    int Sortie = 0;
    // La dernière ligne de sa sortie d'erreur (Windows-1252), vide s'il n'a rien dit.
    std::string Message;
    // Lancé jusqu'au bout : la dernière ligne de sa sortie standard (Windows-1252).
    std::string Annonce{};
};

class IServicesPlateforme {
public:
    virtual ~IServicesPlateforme() = default;
    // Lance un programme sans shell et attend un court instant qu'il s'arrête : un
    // programme qui tourne encore au bout de l'attente compte comme démarré. Un nom
    // sans "/" se cherche dans PATH. Chemins et arguments en Windows-1252.
    virtual TIssueLancement Lancer(const std::string& programme, const std::vector<std::string>& arguments) = 0;
    // Lance un programme qui rend la main de lui-même (le pont vers le client de courrier)
    // et attend sa fin, au plus `limiteMs` : tant qu'il vérifie, rien ne doit être annoncé.
    // Encore en marche à la limite : arrêté en erreur (Sortie -1, Message qui le dit). Par
    // défaut (services sans attente) : Lancer.
    virtual TIssueLancement LancerJusquAuBout(const std::string& programme,
                                              const std::vector<std::string>& arguments, int limiteMs) {
        (void)limiteMs;
        return Lancer(programme, arguments);
    }
    // Une fenêtre de premier niveau porte-t-elle exactement ce titre ?
    virtual bool TrouverFenetre(const std::string& titre) = 0;
    // Ouvre le fichier d'aide ; false si c'est impossible.
    virtual bool OuvrirAide(const std::string& fichier, int rubrique) = 0;
};

}  // namespace krt
