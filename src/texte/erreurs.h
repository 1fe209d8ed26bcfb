#pragma once
// Erreurs de la logique : chacune porte le message français à montrer,
// en octets Windows-1252, comme tout texte de la logique.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace krt {

class EKrt : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // Le fichier en cause (et la ligne, comptée depuis 1, 0 si inconnue) : la boîte
    // d'erreur les montre sous le message. Le premier qui situe l'erreur la garde.
    void Situer(const std::string& fichier, std::size_t ligne = 0) {
        if (!fichier_.empty()) return;
        fichier_ = fichier;
        ligne_ = ligne;
    }
    const std::string& Fichier() const { return fichier_; }
    std::size_t Ligne() const { return ligne_; }

private:
    std::string fichier_;
    std::size_t ligne_ = 0;
};

// Lance `lire` ; une erreur qui en sort sans fichier reçoit `chemin`.
template <typename F>
decltype(auto) DansFichier(const std::string& chemin, F&& lire) {
    try {
        return lire();
    } catch (EKrt& e) {
        e.Situer(chemin);
        throw;
    }
}

// "Fichier introuvable"
class EFichierIntrouvable : public EKrt {
public:
    using EKrt::EKrt;
};

// Autre échec d'entrée/sortie (création, écriture, renommage...)
class EEntreeSortie : public EKrt {
public:
    using EKrt::EKrt;
};

// Écriture refusée par les droits : le message nomme le fichier ou le dossier.
class EAccesRefuse : public EEntreeSortie {
public:
    using EEntreeSortie::EEntreeSortie;
};

// Le dossier lui-même est fermé à l'écriture : le message le nomme.
class EDossierInterdit : public EAccesRefuse {
public:
    using EAccesRefuse::EAccesRefuse;
};

// "'%s' n'est pas une valeur entière correcte"
class EConversion : public EKrt {
public:
    using EKrt::EKrt;
};

// "Division par zéro"
class EDivisionParZero : public EKrt {
public:
    using EKrt::EKrt;
};

// Écriture refusée d'avance : le fichier dépasserait la taille que ses lecteurs acceptent.
class EEcritureTropGrosse : public EEntreeSortie {
public:
    using EEntreeSortie::EEntreeSortie;
};

// Fichier d'ordres ou d'équipe tronqué ou mal formé
class EFormat : public EKrt {
public:
    using EKrt::EKrt;
};

}  // namespace krt
