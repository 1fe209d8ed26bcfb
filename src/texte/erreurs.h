#pragma once
// Erreurs de la logique : chacune porte le message français à montrer,
// en octets Windows-1252, comme tout texte de la logique.
#include <stdexcept>
#include <string>

namespace krt {

class EKrt : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

// Fichier d'ordres ou d'équipe tronqué ou mal formé
class EFormat : public EKrt {
public:
    using EKrt::EKrt;
};

}  // namespace krt
