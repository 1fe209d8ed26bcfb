#pragma once
// Le courrier aux équipes : la réponse à des ordres (accusé de réception), le compte rendu à
// toutes les adresses, et la remise d'une suite de messages, un par un, avec un bilan.
// Composé à partir de valeurs simples : les octets se testent sans fenêtre.
#include <functional>
#include <string>
#include <vector>

#include "config/adresses.h"
#include "config/parametres.h"
#include "mail/courrier.h"
#include "texte/lignes.h"

namespace krt {

enum class TEtatOrdres { Correctes, Erreurs, NonRecues };

// "correctes", "erreurs", "non reçues".
std::string TexteEtatOrdres(TEtatOrdres etat);

struct TAccuse {
    TAdresse Equipe;  // destinataire : numéro, nom, adresse
    TEtatOrdres Etat = TEtatOrdres::NonRecues;
    TLignes Fiche;                    // les ordres compris (FicheOrdres) ; vide s'ils sont illisibles
    std::vector<std::string> Boites;  // les boîtes de la vérification, ou l'erreur de lecture
    std::string Reconduits{};         // ordres repris de cette journée ("11") ; vide : reçus
    TLignes Modifications{};          // lignes changées par l'arbitre depuis le courrier ; vide : aucune
};

// La journée telle que l'objet la cite : TypeJournee + NumJournee ("J12").
std::string JourneeCitee(const TParametres& p);

// Une ligne par message : le début de chaque boîte ("Erreurs présentes"), puis chaque
// message " <...>" sur sa ligne, précédé de deux blancs.
TLignes LignesResultat(const std::vector<std::string>& boites);

// La réponse : l'objet "Ordres J12 - équipe : état", les ordres compris et le résultat de la
// vérification (ou un rappel pour une équipe sans ordres), puis le texte de krtmess.ini.
// `modele` vient de CreeMail (expéditeur, réponse, texte) ; un seul destinataire.
T_Mail ComposeAccuse(const T_Mail& modele, const std::string& journee, const TAccuse& accuse);

// Le compte rendu pour une adresse : l'objet de [SUJET] et le texte de krtmess.ini, tels
// que `modele` les porte ; le fichier .cr est la pièce jointe de la remise.
T_Mail ComposeCompteRendu(const T_Mail& modele, const TAdresse& destinataire);

// "07 Les Canaris (canaris@exemple.org)"
std::string QuiEst(const TAdresse& a);

// ---- Remise d'une suite de messages ----

struct TEnvoiPrevu {
    std::string Qui;  // pour le bilan
    T_Mail Mail;
    std::string PieceJointe;  // vide : aucune
    std::string Refus;        // non vide : pas de remise, la raison va au bilan
};

// Une remise : EnvoiEudora en service ; rend true quand le client a reçu le message et
// passe ses avertissements à `avertir`.
using TAvertirRemise = std::function<void(const std::string&)>;
using TRemettre = std::function<bool(const T_Mail&, const std::string& pieceJointe, const TAvertirRemise&)>;

struct TBilanEnvoi {
    long long Prevus = 0;
    long long Remis = 0;
    std::vector<std::string> Echecs;            // "qui : raison"
    std::string Client{};                       // le client annoncé par le pont ("Thunderbird"), vide sinon
    bool Direct = false;                        // envoyés par [ENVOI] : le bilan parle d'envoi
    long long Annules = 0;                      // pas tentés : l'arbitre a arrêté la suite
    std::vector<std::string> Avertissements{};  // partis, avec une remarque ("qui : remarque")
};

// Avant chaque message (`fait` déjà traités sur `total`) : false arrête la suite, les
// messages restants sont comptés comme annulés.
using TContinuer = std::function<bool(std::size_t fait, std::size_t total)>;

// Un message après l'autre ; un échec (refus, lancement impossible, erreur levée) n'arrête
// pas la suite et va au bilan.
TBilanEnvoi RemettreTous(const std::vector<TEnvoiPrevu>& envois, const TRemettre& remettre,
                         const TContinuer& continuer = {});

// "3 messages remis au client de courrier sur 4." ("remis à Thunderbird" quand le pont a
// nommé le client ; envoi direct : "3 messages envoyés sur 4.") puis "Non remis :" ("Non
// envoyés :") et un échec par ligne, l'annulation, les remarques.
std::string TexteBilan(const TBilanEnvoi& bilan);

// Le compte rendu à toutes les adresses de la liste (l'arbitre compris), le fichier .cr joint ;
// une adresse inutilisable est refusée d'avance.
std::vector<TEnvoiPrevu> PrevoirCompteRendu(const T_Mail& modele, const TListeAdresses& liste,
                                            const std::string& fichierCR);

}  // namespace krt
