#pragma once
// Le seul module qui touche au disque. Les formats travaillent sur des octets ;
// ici on ouvre, lit, écrit et remplace. Les chemins sont en Windows-1252 comme
// tout texte de la logique ; ils sont rendus en UTF-8 pour le système.
//
// Tout passe par TAccesFichiers, qu'un test peut remplacer pour faire échouer
// n'importe quelle étape (ouverture, création, n-ième écriture, vidage, renommage).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    // Lance l'écriture sur le disque sans l'attendre (Vider l'attendra) : les fichiers
    // d'un lot partent ensemble au lieu d'attendre chacun leur tour.
    virtual void LancerVidage() {}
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
    // Tout le fichier, octets bruts ; EFichierIntrouvable s'il n'existe pas, EEntreeSortie
    // sinon (ce qui n'est pas un fichier ordinaire, ou dépasse kTailleMaxLecture, compris).
    virtual std::string Lire(const std::string& chemin) = 0;
    // Le fichier peut-il être ouvert en lecture ?
    virtual bool Existe(const std::string& chemin) = 0;
    // Crée un fichier neuf au nom unique `dossier` + `debut` + six caractères tirés au
    // hasard + `fin`. Jamais un fichier existant, jamais à travers un lien (O_EXCL |
    // O_NOFOLLOW), droits 0600 ; `chemin` reçoit le nom choisi. Dossier interdit
    // d'écriture : EAccesRefuse qui le nomme.
    virtual std::unique_ptr<TFluxEcriture> CreerUnique(const std::string& dossier, const std::string& debut,
                                                       const std::string& fin, std::string& chemin) = 0;
    // Remplace `vers` par `de` d'un seul coup ; un lien à la place de `vers` est remplacé,
    // jamais suivi. `de` prend les droits de `vers` (ceux d'un fichier neuf s'il manque).
    virtual void Renommer(const std::string& de, const std::string& vers) = 0;
    virtual bool Supprimer(const std::string& chemin) = 0;
    // Rend durables les entrées du dossier (les renommages qui viennent d'y avoir lieu).
    virtual void ViderDossier(const std::string& dossier) = 0;
    // Rend durable d'un coup tout ce qui a été écrit sur le système de fichiers du
    // dossier (syncfs) : un seul passage pour tous les fichiers d'un lot.
    virtual void RendreDurables(const std::string& dossier) = 0;
    // Date et taille (Existe faux pour un fichier absent ou qui n'est pas un fichier ordinaire).
    // Par défaut le disque réel : les doubles de test n'ont rien à redéfinir.
    virtual TEtatFichier Etat(const std::string& chemin);
    // Noms des fichiers ordinaires d'un dossier ("" : le dossier courant), triés ; dossier
    // illisible : EFichierIntrouvable s'il n'existe pas, EEntreeSortie sinon.
    virtual std::vector<std::string> Lister(const std::string& dossier);
    // Crée le dossier s'il n'existe pas (droits de l'umask) ; un dossier déjà là convient.
    // Impossible : EAccesRefuse (droits) ou EEntreeSortie, qui le nomment.
    virtual void CreerDossier(const std::string& dossier);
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

// Écrit les lignes (CR LF, la dernière comprise) dans un brouillon au nom unique du
// dossier de la cible, le vide sur le disque puis le renomme sur la cible : la cible est
// entière à tout instant, ancienne ou nouvelle. Une cible qui est un lien de l'arbitre
// reste un lien (le fichier désigné est remplacé). Une cible ou un dossier que
// l'utilisateur n'a pas le droit d'écrire : EAccesRefuse qui le nomme, rien ne change.
// Autre échec : le brouillon est effacé et EEntreeSortie levée.
void EcrireLignesFichier(const std::string& chemin, const TLignes& lignes);
void EcrireOctetsFichier(const std::string& chemin, std::string_view octets);

// Écrit un fichier neuf au nom unique `dossier` + `debut` + six caractères + `fin`,
// vidé sur le disque ; rend son chemin. En cas d'échec rien ne reste.
std::string EcrireFichierUnique(const std::string& dossier, const std::string& debut, const std::string& fin,
                                const TLignes& lignes);

// Plusieurs fichiers d'un même dossier écrits ensemble : chacun dans son brouillon, tous
// rendus durables d'un coup, puis renommés dans l'ordre et le dossier vidé une fois.
// Aucun fichier n'est jamais vu à moitié écrit ; les cibles ne sont jamais suivies si
// ce sont des liens (elles sont remplacées). Un lot abandonné (échec, destruction sans
// Valider) efface ses brouillons.
class TLotEcritures {
public:
    explicit TLotEcritures(std::string dossier);
    ~TLotEcritures();
    TLotEcritures(const TLotEcritures&) = delete;
    TLotEcritures& operator=(const TLotEcritures&) = delete;

    // `nom` sans dossier. EAccesRefuse / EEntreeSortie qui nomment le fichier.
    void Ajouter(const std::string& nom, const TLignes& lignes);
    // Les octets tels quels (une copie exacte d'un fichier).
    void AjouterOctets(const std::string& nom, std::string_view octets);
    std::size_t Taille() const { return attente_.size(); }
    // Rend durables et met en place les fichiers ajoutés ; le lot est ensuite vide.
    void Valider();

private:
    struct TEnAttente {
        std::string Cible;
        std::string Brouillon;
    };
    void Abandonner();
    void AjouterAvec(const std::string& nom, const std::function<void(TFluxEcriture&)>& ecrire);
    std::string dossier_;
    std::vector<TEnAttente> attente_;
};

// Ce qu'il y a à un chemin, sans suivre de lien.
enum class TNature { Absent, Fichier, Lien, Autre };
TNature NatureDe(const std::string& chemin);

// Le système accepte-t-il ce nom (sans dossier) pour un fichier ? (longueur)
bool NomDeFichierPossible(const std::string& nom);

// Verrou consultatif exclusif (flock) sur un fichier existant, tenu jusqu'à la
// destruction : deux bureaux qui réécrivent le même fichier passent l'un après l'autre.
// Le verrou porte toujours sur le fichier en place (réouvert s'il a été remplacé entre
// l'ouverture et le verrou). Fichier absent : EFichierIntrouvable.
class TVerrouFichier {
public:
    explicit TVerrouFichier(const std::string& chemin);
    ~TVerrouFichier();
    TVerrouFichier(const TVerrouFichier&) = delete;
    TVerrouFichier& operator=(const TVerrouFichier&) = delete;

private:
    int fd_ = -1;
};

// Ajoute les octets à la fin du fichier (créé 0600 s'il manque, jamais à travers un lien)
// sous les verrous d'une boîte aux lettres (fcntl et flock, tenus par les logiciels de
// courrier) ; tout ou rien : un ajout interrompu est retiré, le fichier garde son ancien
// contenu. Droits : EAccesRefuse ; autre échec : EEntreeSortie, qui nomment le fichier.
void AjouterAuFichierVerrouille(const std::string& chemin, std::string_view octets);

// Un dossier où seul l'utilisateur entre (avec son "/" final) : $XDG_RUNTIME_DIR s'il
// lui appartient avec les droits 0700, sinon un dossier privé créé une fois (mkdtemp)
// dans le dossier temporaire et effacé à la fin du programme.
std::string DossierPrive();

// Comme EcrireLignesFichier, mais rendu dans `codage` : une réécriture garde le codage
// du fichier lu (Windows-1252 : exactement EcrireLignesFichier).
void EcrireLignesFichierCodees(const std::string& chemin, const TLignes& lignes, TCodage codage);

TEtatFichier EtatFichier(const std::string& chemin);
std::vector<std::string> FichiersDuDossier(const std::string& dossier);
void CreerDossier(const std::string& dossier);

// Dossier du chemin avec son "/" final ("" pour un nom sans dossier).
std::string DossierDe(const std::string& chemin);

}  // namespace krt
