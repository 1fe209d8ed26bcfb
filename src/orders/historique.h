#pragma once
// Écriture des fichiers d'ordres de la journée, et leur historique.
//
// Tout fichier d'ordres que le bureau écrit (découpe du courrier collé, boîte aux lettres,
// saisie, version restaurée, ordres reconduits...) passe par TEcrituresOrdres :
//  - mêmes octets que le fichier présent : rien n'est écrit (« inchangé ») ;
//  - octets différents : remplacés seulement si l'appelant le dit (TSiDifferent), et les
//    octets remplacés sont d'abord gardés dans l'historique avec leur date et leur origine ;
//  - l'origine du nouveau fichier est notée (genre + texte libre + date).
// Avant d'écrire, Examiner dit ce qu'une écriture remplacerait et d'où vient le fichier
// présent : de quoi poser une seule question pour toute une série.
//
// Sur le disque, dans le dossier de la journée (DossierJournee) :
//   historique/               créé à la première écriture
//   historique/origines.txt   le registre : une ligne par écriture et par version gardée
//   historique/<nom>.<AAAAMMJJ-HHMMSS>[-n]   les octets remplacés, tels quels
// Le registre est en Windows-1252, CR LF. Une ligne illisible est ignorée (l'origine du
// fichier devient inconnue) ; un fichier modifié hors du bureau (ses octets ne sont plus
// ceux notés) a une origine inconnue.
//
// Tout accès au disque passe par texte/fichiers.h. Textes en octets Windows-1252.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "texte/lignes.h"

namespace krt {

class TLotEcritures;

// D'où viennent les octets d'un fichier d'ordres.
enum class TGenreOrigine {
    Inconnue,    // écrit hors du bureau, ou avant qu'il note les origines
    Courrier,    // découpé du courrier collé dans « Ordres SM »
    Boite,       // message d'une boîte aux lettres (import)
    Saisie,      // enregistré par la fenêtre de saisie : « corrigés par l'arbitre »
    Restauree,   // version précédente rétablie
    Reconduits,  // ordres d'une journée précédente reconduits
};

struct TOrigine {
    TGenreOrigine Genre = TGenreOrigine::Inconnue;
    // Texte libre. Non vide, c'est tout le texte montré (TexteOrigine) : par exemple
    // "courrier de canaris@exemple.fr le 12/12 09:00" ou "reconduits de J11".
    std::string Detail;
    // Secondes depuis 1970 (UTC) : date de l'écriture ; 0 à l'écriture = maintenant.
    std::int64_t Date = 0;
    bool operator==(const TOrigine&) const = default;
};

// "13/12 à 10:42" (heure locale).
std::string FormaterDate(std::int64_t date);
// "13/12 10:42" (heure locale) : la date d'un message dans les textes du courrier.
std::string FormaterDateCourte(std::int64_t date);

// Le texte court d'une origine, pour la colonne "Origine" et les questions :
// Detail s'il est donné, sinon selon le genre ("collés du courrier le 13/12 à 10:42",
// "reçus par la boîte le …", "corrigés par l'arbitre le …", "restaurés le …",
// "reconduits le …", "origine inconnue").
std::string TexteOrigine(const TOrigine& origine);

// Une équipe dont les ordres présents seraient remplacés, et d'où ils viennent.
struct TOrdresPresents {
    std::string Equipe;  // ce que l'arbitre lit : "12 Olympique Vétéran"
    TOrigine Origine;
};

// La question unique posée avant de remplacer des ordres présents (découpe, import) :
// "Remplacer les ordres déjà présents de : 12 Olympique Vétéran (corrigés par l'arbitre
// le 13/12 à 10:42) ?" ; plusieurs équipes séparées par ", ". Vide si la liste l'est.
std::string QuestionRemplacerOrdres(const std::vector<TOrdresPresents>& presents);

// Ce qu'il y a à la place d'un fichier d'ordres, comparé à des octets à écrire.
enum class TEtatPlace {
    Absent,     // pas de fichier : une écriture le crée
    Identique,  // mêmes octets : une écriture ne ferait rien
    Different,  // autres octets : une écriture les remplacerait
};

struct TPlaceOrdres {
    TEtatPlace Etat = TEtatPlace::Absent;
    // Origine du fichier présent (Genre Inconnue s'il n'est pas tel que le bureau l'a
    // écrit ; Date est alors celle du fichier). Sans objet si Etat == Absent.
    TOrigine Origine;
    // Le fichier présent n'est plus ce que le bureau y a écrit en dernier depuis le
    // courrier (collé ou boîte) : l'arbitre l'a corrigé ou remplacé depuis. Faux si le
    // bureau n'y a jamais écrit depuis le courrier.
    bool DifferentDuCourrier = false;
};

// Une version précédente gardée dans l'historique.
struct TVersionOrdres {
    std::string Nom;        // fichier d'ordres dont elle vient (sans dossier)
    std::string Fichier;    // chemin complet de la version dans l'historique
    std::int64_t Date = 0;  // quand elle a été remplacée
    TOrigine Origine;       // d'où venaient ces octets quand ils ont été remplacés
};

// Le registre de l'historique d'un dossier de journée, lu une fois.
class THistoriqueOrdres {
public:
    // `dossierJournee` avec son "/" final. Pas d'historique : registre vide.
    explicit THistoriqueOrdres(std::string dossierJournee);

    const std::string& Dossier() const { return dossier_; }
    // Le dossier de l'historique, avec son "/" final.
    std::string DossierHistorique() const;

    // Origine du fichier `nom` si ses octets actuels sont `octets` (ceux lus sur le disque).
    TOrigine OrigineDe(const std::string& nom, std::string_view octets) const;
    // Origine du fichier `nom` tel qu'il est sur le disque (Inconnue s'il manque).
    TOrigine OrigineActuelle(const std::string& nom) const;
    // Comparaison du fichier présent avec `octets`.
    TPlaceOrdres Examiner(const std::string& nom, std::string_view octets) const;
    // Versions gardées du fichier `nom`, la plus récente d'abord.
    std::vector<TVersionOrdres> Versions(const std::string& nom) const;

    // --- Pour TEcrituresOrdres ---
    struct TEcriture {
        std::int64_t Date = 0;
        TGenreOrigine Genre = TGenreOrigine::Inconnue;
        std::string Empreinte;
        std::string Detail;
    };
    void Noter(const std::string& nom, const TEcriture& e);
    void NoterVersion(const TVersionOrdres& v);
    TLignes Lignes() const;

private:
    std::string dossier_;
    std::map<std::string, TEcriture> dernieres_;          // dernière écriture de chaque fichier
    std::map<std::string, TEcriture> derniersCourriers_;  // dernière écriture depuis le courrier
    std::vector<TVersionOrdres> versions_;                // dans l'ordre où elles ont été gardées
};

// Empreinte des octets (taille et somme FNV-1a 64 bits, en texte) : ce que le registre note.
std::string EmpreinteOctets(std::string_view octets);

// Que faire quand le fichier présent a d'autres octets.
enum class TSiDifferent {
    Remplacer,  // garder les anciens octets dans l'historique, puis écrire
    Garder,     // ne rien écrire : le fichier présent n'est jamais touché
};

// Ce qu'a fait (ou fera, à Valider) un ajout.
enum class TIssueEcriture {
    Cree,      // fichier neuf
    Remplace,  // anciens octets gardés dans l'historique, nouveaux écrits
    Inchange,  // mêmes octets : rien d'écrit
    Garde,     // octets différents laissés en place (TSiDifferent::Garder)
};

// Une série d'écritures de fichiers d'ordres dans le dossier de la journée, mises en place
// ensemble à Valider : d'abord les versions remplacées et le registre (durables), puis
// les fichiers d'ordres (jamais vus à moitié écrits). Un nom déjà ajouté à la série est
// comparé aux octets ajoutés (le dernier bloc d'une série l'emporte, sans version
// intermédiaire). Une série détruite sans Valider n'écrit rien.
class TEcrituresOrdres {
public:
    // `dossierJournee` avec son "/" final ; `maintenant` : secondes depuis 1970 (0 : l'horloge).
    explicit TEcrituresOrdres(std::string dossierJournee, std::int64_t maintenant = 0);
    ~TEcrituresOrdres();
    TEcrituresOrdres(const TEcrituresOrdres&) = delete;
    TEcrituresOrdres& operator=(const TEcrituresOrdres&) = delete;

    // Ce qu'une écriture de `octets` sous `nom` trouverait (ajouts de la série compris).
    TPlaceOrdres Examiner(const std::string& nom, std::string_view octets) const;

    // Ajoute une écriture (`nom` sans dossier). EAccesRefuse (fichier interdit d'écriture,
    // rien d'ajouté), EDossierInterdit (le dossier de la journée est fermé), EEntreeSortie.
    TIssueEcriture Ajouter(const std::string& nom, std::string_view octets, const TOrigine& origine,
                           TSiDifferent siDifferent);
    TIssueEcriture Ajouter(const std::string& nom, const TLignes& lignes, const TOrigine& origine,
                           TSiDifferent siDifferent) {
        return Ajouter(nom, JoindreLignes(lignes), origine, siDifferent);
    }

    // Écritures en attente (Cree et Remplace).
    std::size_t Taille() const;
    // Met tout en place ; la série est ensuite vide et peut resservir. En cas d'échec
    // (EEntreeSortie qui nomme le fichier) les fichiers d'ordres déjà en place restent,
    // et leurs anciens octets sont dans l'historique.
    void Valider();

    const THistoriqueOrdres& Historique() const { return historique_; }

private:
    struct TEnAttente;
    std::int64_t Maintenant() const;
    std::string NomVersion(const std::string& nom, const std::set<std::string>& pris) const;

    std::string dossier_;
    std::int64_t maintenant_ = 0;
    THistoriqueOrdres historique_;
    std::vector<TEnAttente> attente_;
    std::unique_ptr<TLotEcritures> lot_;
};

// Une seule écriture : une série d'un fichier, validée.
TIssueEcriture EcrireOrdres(const std::string& dossierJournee, const std::string& nom, std::string_view octets,
                            const TOrigine& origine, TSiDifferent siDifferent);

// Rétablit une version (TVersionOrdres::Fichier) sous `nom` : les octets présents vont à
// leur tour dans l'historique ; origine Restauree ("restaurés le …"). EFichierIntrouvable
// si la version manque.
TIssueEcriture RestaurerVersion(const std::string& dossierJournee, const std::string& nom,
                                const std::string& fichierVersion, std::int64_t maintenant = 0);

}  // namespace krt
