#pragma once
// Services du système sous Linux : lancement sans shell suivi d'une courte attente
// (posix_spawn), recherche d'une fenêtre par son titre sous X11 (xcb), ouverture de
// l'aide par le bureau.
#include <sys/types.h>

#include <vector>

#include "plateforme/plateforme.h"

namespace krt {

class TServicesLinux : public IServicesPlateforme {
public:
    // `attenteMs` : combien de temps attendre qu'un programme lancé s'arrête.
    explicit TServicesLinux(int attenteMs = 3000) : attenteMs_(attenteMs) {}
    ~TServicesLinux() override;
    TServicesLinux(const TServicesLinux&) = delete;
    TServicesLinux& operator=(const TServicesLinux&) = delete;

    TIssueLancement Lancer(const std::string& programme, const std::vector<std::string>& arguments) override;
    TIssueLancement LancerJusquAuBout(const std::string& programme, const std::vector<std::string>& arguments,
                                      int limiteMs) override;
    bool TrouverFenetre(const std::string& titre) override;
    bool OuvrirAide(const std::string& fichier, int rubrique) override;

private:
    void Recolter();
    TIssueLancement Demarrer(const std::string& programme, const std::vector<std::string>& arguments,
                             int attenteMs, bool jusquAuBout);

    int attenteMs_;
    // Programmes encore en marche après l'attente : on les récolte plus tard.
    std::vector<pid_t> enCours_;
};

}  // namespace krt
