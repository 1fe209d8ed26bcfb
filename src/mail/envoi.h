#pragma once
// Remise d'un message au client de courrier : le message est écrit dans un fichier
// que le client reçoit sur sa ligne de commande. Aucune connexion réseau.
#include <functional>
#include <string>
#include <string_view>

#include "config/parametres.h"
#include "mail/courrier.h"
#include "plateforme/plateforme.h"

namespace krt {

// Montre un message à l'arbitre (octets Windows-1252).
using TAvertir = std::function<void(const std::string&)>;

// Valeur d'une section d'une ligne de krt.ini ; vide si l'en-tête manque.
std::string LitSection(const TParametres& p, const std::string& entete);

// Un message rempli depuis krt.ini et krtmess.ini, sans destinataire.
T_Mail CreeMail(const TParametres& p);

// Le dernier fichier message remis ("" si aucun) : un nom neuf finissant par ".MSG",
// créé avec les droits 0600 dans un dossier où seul l'utilisateur entre.
std::string FichierMessageRemis();

// "Impossible de lancer Eudora\n\rErreur %d", puis le programme sur une ligne à lui.
std::string MessageLancement(int code, const std::string& programme);

// Le client de courrier que le pont (krt-courrier) dit avoir reçu le message à la
// dernière remise réussie ("Thunderbird") ; vide pour un autre programme ou après un échec.
std::string ClientDeLaRemise();

// Le client démarré s'est arrêté en erreur : son propre message, sinon son code.
std::string MessageEchecClient(const TIssueLancement& issue);

// Écrit le fichier message et lance le client de courrier avec lui ; true quand le
// client est lancé et ne s'est pas arrêté en erreur pendant la courte attente. Le pont
// krt-courrier est attendu jusqu'à sa fin : true seulement s'il a remis le message.
// Un programme introuvable n'est signalé qu'une fois par remise. Une pièce
// jointe dont le chemin contient un saut de ligne est refusée (EFormat), rien n'est écrit ni
// lancé. Le fichier reste jusqu'à la remise suivante : le client le lit après le retour du lancement.
bool EnvoiEudora(const TParametres& p, IServicesPlateforme& plateforme, const T_Mail& mail,
                 const std::string& pieceJointe, const TAvertir& avertir);

// Mode d'envoi de [ORDRES] : pièce jointe quand "ATTACHE" vient avant "CORPS"
// (un mot absent compte pour la position 0), dans le corps sinon.
bool EnvoiEnPieceJointe(std::string_view mode);

// "Envoyer Ordres" une fois le fichier d'ordres choisi ; false quand rien n'a été
// remis ("Erreur d'envoi" : pas de ligne de l'arbitre dans krt.ini).
// Avec [ENVOI], le message part par le programme d'envoi (`patienter` pendant qu'il travaille).
bool EnvoyerOrdres(const TParametres& p, IServicesPlateforme& plateforme, const std::string& cheminOrdres,
                   const TAvertir& avertir, const std::function<void()>& patienter = {});

// Remises en série (réponses, compte rendu) : tant qu'un lot vit, chaque fichier message
// remis (chacun de nom neuf) est gardé jusqu'à la fin du programme ; le client lit chacun
// après le retour de son lancement, la remise suivante ne doit pas l'effacer.
class TLotRemises {
public:
    TLotRemises();
    ~TLotRemises();
    TLotRemises(const TLotRemises&) = delete;
    TLotRemises& operator=(const TLotRemises&) = delete;
};

// Efface les fichiers message remis (fin du programme).
void OublierFichierMessage();

}  // namespace krt
