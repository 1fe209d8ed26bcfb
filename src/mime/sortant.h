#pragma once
// Les messages de l'envoi direct, construits par GMime : en-têtes purement ASCII (RFC 2047
// pour le sujet et les noms), texte en quoted-printable avec son jeu de caractères, pièce
// jointe en base64 avec son nom, aucune ligne de plus de 998 octets. Et le registre
// envoyes.mbox : l'entrée d'un message (ligne « From », citation « >From ») et sa relecture.
// Entrées et sorties en octets Windows-1252 comme toute la logique.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "texte/lignes.h"

namespace krt::mime {

struct TPieceSortante {
    std::string Nom;  // sans dossier
    std::string Octets;
};

struct TMessageSortant {
    std::string De;              // [MAIL DE] : "adresse" ou "Nom <adresse>"
    std::string Reponse;         // [REPONSE] : vide, pas de Reply-To
    std::vector<std::string> A;  // une adresse seule par entrée
    std::string Sujet;
    TLignes Corps;
    std::optional<TPieceSortante> Piece;
    // En-têtes propres au bureau ("X-KRT-…"), relus par le registre.
    std::vector<std::pair<std::string, std::string>> Entetes;
    std::int64_t Date = 0;  // secondes depuis 1970
};

struct TMessageConstruit {
    std::string Octets;      // fins de ligne LF, comme les attend un programme sendmail
    std::string MessageId;   // sans "<>"
    std::string Expediteur;  // l'adresse seule de De (ligne « From » de la boîte)
};

// Une adresse ou l'expéditeur qui ne peut pas être écrit sûrement dans un en-tête :
// EFormat avec un message français qui le nomme. Aucun caractère de contrôle d'un
// sujet ou d'un nom n'atteint les en-têtes (remplacé par un blanc).
TMessageConstruit ConstruireMessage(const TMessageSortant& message);

// Ce qui empêche d'envoyer à cette adresse (message français), rien si elle est bonne :
// une adresse seule, ASCII, un "@", sans blanc, virgule, chevrons ni caractère de contrôle.
std::optional<std::string> ErreurAdresseEnvoi(const std::string& adresse);

// L'entrée d'un message dans une boîte mbox : "From expéditeur date", le message dont les
// lignes qui commencent par "From " (précédé de ">" ou non) reçoivent un ">" de plus, une
// ligne vide.
std::string EntreeMbox(const TMessageConstruit& message, std::int64_t date);

struct TEnvoiLu {
    std::string MessageId;
    std::string Sujet;
    std::vector<std::string> A;  // adresses seules
    std::int64_t Date = 0;
    std::vector<std::pair<std::string, std::string>> Entetes;  // les "X-KRT-…"
};

// Les messages d'une boîte mbox, lus un à un par GMime ; boîte absente : aucun.
// Illisible : EEntreeSortie qui la nomme.
std::vector<TEnvoiLu> LireBoite(const std::string& chemin);

}  // namespace krt::mime
