#pragma once
// Double de l'accès aux fichiers qui numérote chaque pas (lecture, création du brouillon,
// écriture de chaque ligne, vidage, fermeture, renommage) et fait échouer le pas choisi,
// comme le ferait un disque plein ou un fichier verrouillé. Les autres pas vont au disque réel.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt::pannes {

class TAccesDefaillant : public TAccesFichiers {
public:
    // `pasEnPanne` : numéro (à partir de 1) du pas qui échoue ; 0 : aucun.
    explicit TAccesDefaillant(int pasEnPanne = 0) : panne_(pasEnPanne) {}

    // Pas franchis (ou tentés), dans l'ordre : "Lire <chemin>", "Ecrire <chemin>"...
    const std::vector<std::string>& Pas() const { return pas_; }
    bool PanneSurvenue() const { return panneSurvenue_; }

    std::string Lire(const std::string& chemin) override {
        Franchir("Lire", chemin, "Impossible de lire le fichier ");
        return AccesDisque().Lire(chemin);
    }
    bool Existe(const std::string& chemin) override { return AccesDisque().Existe(chemin); }
    std::unique_ptr<TFluxEcriture> CreerUnique(const std::string& dossier, const std::string& debut,
                                               const std::string& fin, std::string& chemin) override {
        Franchir("Creer", dossier + debut + "XXXXXX" + fin, "Impossible de créer le fichier ");
        auto vrai = AccesDisque().CreerUnique(dossier, debut, fin, chemin);
        return std::make_unique<TFlux>(*this, chemin, std::move(vrai));
    }
    void Renommer(const std::string& de, const std::string& vers) override {
        Franchir("Renommer", vers, "Impossible de remplacer le fichier ");
        AccesDisque().Renommer(de, vers);
    }
    bool Supprimer(const std::string& chemin) override { return AccesDisque().Supprimer(chemin); }
    // Pas joué : quand il vient, tous les fichiers sont déjà entiers et en place.
    void RendreDurables(const std::string& dossier) override {
        Franchir("RendreDurables", dossier, "Impossible d'écrire dans le dossier ");
        AccesDisque().RendreDurables(dossier);
    }
    void ViderDossier(const std::string& dossier) override { AccesDisque().ViderDossier(dossier); }

private:
    class TFlux : public TFluxEcriture {
    public:
        TFlux(TAccesDefaillant& acces, std::string chemin, std::unique_ptr<TFluxEcriture> vrai)
            : acces_(acces), chemin_(std::move(chemin)), vrai_(std::move(vrai)) {}
        void Ecrire(std::string_view octets) override {
            acces_.Franchir("Ecrire", chemin_, "Impossible d'écrire le fichier ");
            vrai_->Ecrire(octets);
        }
        void Vider() override {
            acces_.Franchir("Vider", chemin_, "Impossible d'écrire le fichier ");
            vrai_->Vider();
        }
        void Fermer() override {
            acces_.Franchir("Fermer", chemin_, "Impossible d'écrire le fichier ");
            vrai_->Fermer();
        }
        void LancerVidage() override { vrai_->LancerVidage(); }

    private:
        TAccesDefaillant& acces_;
        std::string chemin_;
        std::unique_ptr<TFluxEcriture> vrai_;
    };

    // Le message est celui que donnerait le disque réel pour ce pas.
    void Franchir(const char* quoi, const std::string& chemin, const char* message) {
        pas_.push_back(std::string(quoi) + " " + chemin);
        if (static_cast<int>(pas_.size()) != panne_) return;
        panneSurvenue_ = true;
        throw EEntreeSortie(Ansi(message) + chemin);
    }

    int panne_;
    bool panneSurvenue_ = false;
    std::vector<std::string> pas_;
};

}  // namespace krt::pannes
