#pragma once
// Le seul module qui touche au disque. Les formats travaillent sur des octets ;
// ici on ouvre, lit, écrit et remplace. Les chemins sont en Windows-1252 comme
// tout texte de la logique ; ils sont rendus en UTF-8 pour le système.
//
// Tout passe par TAccesFichiers, qu'un test peut remplacer pour faire échouer
// n'importe quelle étape (ouverture, création, n-ième écriture, vidage, renommage).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "texte/codage.h"
#include "texte/lignes.h"

namespace krt {

// Taille au-delà de laquelle un fichier n'est pas lu : les fichiers du bureau tiennent en
// quelques Ko ; un fichier de cette taille n'en est pas un.
inline constexpr std::size_t kTailleMaxLecture = 4u * 1024 * 1024;

class TFluxEcriture {
public:
    virtual ~TFluxEcriture() = default;
    virtual void Ecrire(std::string_view octets) = 0;  // EEntreeSortie en cas d'échec
    virtual void Vider() = 0;                          // jusqu'au disque
    virtual void Fermer() = 0;
};

class TAccesFichiers {
public:
    virtual ~TAccesFichiers() = default;
    // Tout le fichier, octets bruts ; EFichierIntrouvable s'il n'existe pas, EEntreeSortie
    // sinon (ce qui n'est pas un fichier ordinaire, ou dépasse kTailleMaxLecture, compris).
    virtual std::string Lire(const std::string& chemin) = 0;
    // Le fichier peut-il être ouvert en lecture ?
    virtual bool Existe(const std::string& chemin) = 0;
    // Crée (ou vide) un fichier à écrire.
    virtual std::unique_ptr<TFluxEcriture> Creer(const std::string& chemin) = 0;
    // Remplace `vers` par `de` d'un seul coup.
    virtual void Renommer(const std::string& de, const std::string& vers) = 0;
    virtual bool Supprimer(const std::string& chemin) = 0;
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

// Le fichier décodé (DecoderTexte) : UTF-8 et UTF-16 rendus en octets Windows-1252,
// Windows-1252 tel quel. Tout lecteur de la logique passe par là.
TTexteDecode LireTexteFichier(const std::string& chemin);
std::string LireFichier(const std::string& chemin);
TLignes LireLignesFichier(const std::string& chemin);
// Codage du fichier tel qu'il est sur le disque ; Windows-1252 s'il n'existe pas.
TCodage CodageFichier(const std::string& chemin);
bool FichierLisible(const std::string& chemin);

// Écrit les lignes (CR LF, la dernière comprise) dans un brouillon, le vide sur le
// disque puis le renomme sur la cible : la cible est entière à tout instant, ancienne
// ou nouvelle. En cas d'échec le brouillon est effacé et EEntreeSortie levée.
// Brouillon par défaut : chemin + ".tmp~".
void EcrireLignesFichier(const std::string& chemin, const TLignes& lignes,
                         const std::string& brouillon = {});
void EcrireOctetsFichier(const std::string& chemin, std::string_view octets,
                         const std::string& brouillon = {});

// Comme EcrireLignesFichier, mais rendu dans `codage` : une réécriture garde le codage
// du fichier lu (Windows-1252 : exactement EcrireLignesFichier).
void EcrireLignesFichierCodees(const std::string& chemin, const TLignes& lignes, TCodage codage,
                               const std::string& brouillon = {});

// Dossier du chemin avec son "/" final ("" pour un nom sans dossier).
std::string DossierDe(const std::string& chemin);

}  // namespace krt
