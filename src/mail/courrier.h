#pragma once
// Le message sortant et ses fichiers : l'objet T_Mail, le fichier message remis au
// client de courrier, et le texte des messages (krtmess.ini).
#include <string>
#include <vector>

#include "config/parametres.h"
#include "texte/lignes.h"

namespace krt {

struct T_MailNews {
    std::string From;
    std::string Subject;
    std::string ReplyTo;
    TLignes Body;
};

struct T_Mail : T_MailNews {
    std::vector<std::string> Recipients;  // une adresse par entrée
    // Pour le registre des envois directs : la journée ("D1 J12") et, pour une réponse,
    // le numéro de l'équipe ; vides sinon.
    std::string Journee{};
    std::string Equipe{};
};

// Les lignes du fichier message : "To: " et chaque destinataire suivi de ";",
// "From: " seul, le sujet, la pièce jointe, une ligne vide, le corps, une ligne vide.
TLignes LignesMessage(const T_Mail& mail, const std::string& pieceJointe);

// RepIni + "krtmess.ini".
std::string CheminMessageTexte(const TParametres& p);

// Les lignes de krtmess.ini, créé vide s'il n'existe pas (un fichier présent mais
// illisible n'est jamais écrasé : l'erreur remonte).
TLignes LitMessageTexte(const TParametres& p);

// Remplace krtmess.ini par ces lignes, dans le codage qu'il a déjà (Windows-1252 s'il
// est absent).
void EcritMessageTexte(const TParametres& p, const TLignes& lignes);

}  // namespace krt
