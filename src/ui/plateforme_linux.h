#pragma once
// Services du système sous Linux : lancement sans shell (QProcess), recherche d'une
// fenêtre par son titre sous X11 (xcb), ouverture de l'aide par le bureau.
#include "plateforme/plateforme.h"

namespace krt {

class TServicesLinux : public IServicesPlateforme {
public:
    int Lancer(const std::string& programme, const std::vector<std::string>& arguments) override;
    bool TrouverFenetre(const std::string& titre) override;
    bool OuvrirAide(const std::string& fichier, int rubrique) override;
};

}  // namespace krt
