#pragma once
// Services du système dont la logique a besoin, derrière une interface :
// une implémentation Linux dans la couche fenêtres, un faux dans les tests.
#include <string>
#include <vector>

namespace krt {

class IServicesPlateforme {
public:
    virtual ~IServicesPlateforme() = default;
    // Lance un programme sans shell ; 32 ou plus veut dire lancé (2 : introuvable,
    // 5 : pas exécutable, 0 : autre échec). Chemins et arguments en Windows-1252.
    virtual int Lancer(const std::string& programme, const std::vector<std::string>& arguments) = 0;
    // Une fenêtre de premier niveau porte-t-elle exactement ce titre ?
    virtual bool TrouverFenetre(const std::string& titre) = 0;
    // Ouvre le fichier d'aide ; false si c'est impossible.
    virtual bool OuvrirAide(const std::string& fichier, int rubrique) = 0;
};

}  // namespace krt
