#pragma once
// Les messages d'une boîte aux lettres (fichier mbox ou dossier Maildir) rendus en valeurs
// simples : expéditeur, date de livraison, textes décodés, fichiers d'ordres joints.
// Tout le MIME (transferts, jeux de caractères, en-têtes codés) est fait par GMime ; les
// règles du relevé n'en voient rien. Les chemins sont en Windows-1252, comme toute la
// logique ; les textes rendus sont en UTF-8 (la conversion vers Windows-1252, qui peut
// échouer, appartient au relevé).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krt::mime {

// Un fichier joint dont le nom finit par ".ord".
struct TPieceJointe {
    std::string Nom;      // nom du fichier, UTF-8
    std::string Octets;   // contenu, transfert décodé
    bool Cp1252 = false;  // vrai : Octets tels quels en Windows-1252 ; faux : Octets en UTF-8
};

struct TMessage {
    std::string Expediteur;  // adresse nue du premier "From:", UTF-8 ("" sans adresse)
    // Livraison : date de la première ligne "Received:", sinon "Date:" ; secondes depuis
    // 1970 (UTC), 0 si aucune n'est lisible.
    std::int64_t Date = 0;
    std::string MessageId;
    // Les parties de texte lues (texte brut ; le HTML sans balises quand le message n'a
    // aucun texte brut), UTF-8, dans l'ordre du message, messages transférés compris.
    std::vector<std::string> Textes;
    std::vector<TPieceJointe> Pieces;
};

// Un message entier donné en octets (RFC 5322). Jamais d'exception pour un message mal
// formé : ce qui ne se lit pas est laissé de côté.
TMessage LireMessage(std::string_view octets);

// Les messages d'une boîte, un à la fois : la mémoire ne dépasse pas le plus grand
// message. Boîte absente : EFichierIntrouvable ; ni mbox ni Maildir (dossier sans "cur/"
// ni "new/", fichier qui ne commence pas par "From ") ou illisible : EEntreeSortie qui
// la nomme.
class TLecteurBoite {
public:
    explicit TLecteurBoite(const std::string& chemin);
    ~TLecteurBoite();
    TLecteurBoite(const TLecteurBoite&) = delete;
    TLecteurBoite& operator=(const TLecteurBoite&) = delete;

    // Le message suivant, rien à la fin de la boîte. EEntreeSortie si un fichier du
    // Maildir a disparu ou ne se lit plus.
    std::optional<TMessage> Suivant();

    // Avancement, pour une barre de progression : fait sur total (octets pour une mbox,
    // messages pour un Maildir).
    std::size_t Fait() const;
    std::size_t Total() const;

private:
    struct TEtat;
    std::unique_ptr<TEtat> etat_;
};

}  // namespace krt::mime
