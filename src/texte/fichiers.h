#pragma once
// Le seul module qui touche au disque. Les formats travaillent sur des octets ;
// ici on ouvre, lit, écrit et remplace. Les chemins sont en Windows-1252 comme
// tout texte de la logique ; ils sont rendus en UTF-8 pour le système.
//
// Tout passe par TAccesFichiers, qu'un test peut remplacer pour faire échouer
// n'importe quelle étape (ouverture, création, n-ième écriture, vidage, renommage).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "texte/lignes.h"

namespace krt {

class TFluxEcriture {
public:
    virtual ~TFluxEcriture() = default;
    virtual void Ecrire(std::string_view octets) = 0;  // EEntreeSortie en cas d'échec
    virtual void Vider() = 0;                          // jusqu'au disque
    virtual void Fermer() = 0;
};

// Date de modification (nanosecondes) et taille d'un fichier ordinaire.
struct TEtatFichier {
    bool Existe = false;
    std::int64_t Date = 0;
    std::int64_t Taille = 0;
    bool operator==(const TEtatFichier&) const = default;
};

class TAccesFichiers {
public:
    virtual ~TAccesFichiers() = default;
    // Tout le fichier ; EFichierIntrouvable s'il n'existe pas, EEntreeSortie sinon.
    virtual std::string Lire(const std::string& chemin) = 0;
    // Le fichier peut-il être ouvert en lecture ?
    virtual bool Existe(const std::string& chemin) = 0;
    // Crée (ou vide) un fichier à écrire.
    virtual std::unique_ptr<TFluxEcriture> Creer(const std::string& chemin) = 0;
    // Remplace `vers` par `de` d'un seul coup.
    virtual void Renommer(const std::string& de, const std::string& vers) = 0;
    virtual bool Supprimer(const std::string& chemin) = 0;
    // Date et taille (Existe faux pour un fichier absent ou qui n'est pas un fichier ordinaire).
    // Par défaut le disque réel : les doubles de test n'ont rien à redéfinir.
    virtual TEtatFichier Etat(const std::string& chemin);
    // Noms des fichiers ordinaires d'un dossier ("" : le dossier courant), triés ; dossier
    // illisible : EFichierIntrouvable s'il n'existe pas, EEntreeSortie sinon.
    virtual std::vector<std::string> Lister(const std::string& dossier);
};

// L'accès en service (le disque réel par défaut).
TAccesFichiers& Acces();
TAccesFichiers& AccesDisque();

// Remplace l'accès le temps d'une portée (tests de pannes).
class TRemplaceAcces {
public:
    explicit TRemplaceAcces(TAccesFichiers& nouveau);
    ~TRemplaceAcces();
    TRemplaceAcces(const TRemplaceAcces&) = delete;
    TRemplaceAcces& operator=(const TRemplaceAcces&) = delete;

private:
    TAccesFichiers* ancien_;
};

std::string LireFichier(const std::string& chemin);
TLignes LireLignesFichier(const std::string& chemin);
bool FichierLisible(const std::string& chemin);

// Écrit les lignes (CR LF, la dernière comprise) dans un brouillon, le vide sur le
// disque puis le renomme sur la cible : la cible est entière à tout instant, ancienne
// ou nouvelle. En cas d'échec le brouillon est effacé et EEntreeSortie levée.
// Brouillon par défaut : chemin + ".tmp~".
void EcrireLignesFichier(const std::string& chemin, const TLignes& lignes,
                         const std::string& brouillon = {});
void EcrireOctetsFichier(const std::string& chemin, std::string_view octets,
                         const std::string& brouillon = {});

TEtatFichier EtatFichier(const std::string& chemin);
std::vector<std::string> FichiersDuDossier(const std::string& dossier);

// Dossier du chemin avec son "/" final ("" pour un nom sans dossier).
std::string DossierDe(const std::string& chemin);

}  // namespace krt
