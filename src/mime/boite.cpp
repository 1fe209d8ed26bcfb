#include "mime/boite.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include <fcntl.h>

#include "mime/mime.h"
#include "plateforme/fils.h"
#include "texte/codage.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt::mime {

namespace {

// Un objet GLib rendu à la fin de la portée.
struct TLibereObjet {
    void operator()(gpointer o) const {
        if (o != nullptr) g_object_unref(o);
    }
};
template <typename T>
using TObjet = std::unique_ptr<T, TLibereObjet>;

struct TLibereTexte {
    void operator()(char* t) const { g_free(t); }
};
using TTexteGlib = std::unique_ptr<char, TLibereTexte>;

// Au-delà, un message emboîté n'est plus lu : un message forgé ne fait pas déborder la pile.
constexpr int kProfondeurMax = 32;

std::string Minuscules(std::string_view t) {
    std::string s(t);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool ToutAscii(std::string_view octets) {
    return std::all_of(octets.begin(), octets.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool Utf8Valide(std::string_view octets) {
    return g_utf8_validate(octets.data(), static_cast<gssize>(octets.size()), nullptr) != FALSE;
}

bool EstCp1252(const std::string& charset) {
    return charset == "windows-1252" || charset == "cp1252" || charset == "cp-1252" || charset == "x-cp1252";
}

// Conversion vers UTF-8 par la bibliothèque ; rien si le jeu est inconnu ou la conversion impossible.
std::optional<std::string> ConvertirParGmime(std::string_view octets, const char* charset) {
    iconv_t cd = g_mime_iconv_open("UTF-8", charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    TTexteGlib t(g_mime_iconv_strndup(cd, octets.data(), octets.size()));
    g_mime_iconv_close(cd);
    if (!t) return std::nullopt;
    // iconv n'écrit que de l'UTF-8 bien formé (une séquence fautive fait échouer la conversion) :
    // rien à revérifier.
    return std::string(t.get());
}

// Sans jeu déclaré (ou un jeu que rien ne sait lire) : UTF-8 s'il est valide, sinon Windows-1252,
// ce qu'envoient les clients de courrier qui ne déclarent rien.
std::string Utf8SansJeu(std::string_view octets) {
    if (Utf8Valide(octets)) return std::string(octets);
    return Cp1252VersUtf8(octets);
}

// Les octets tels que le flux les donne, du début à la fin ; rien si la lecture échoue.
std::optional<std::string> ToutLeFlux(GMimeStream* flux) {
    std::string octets;
    if (g_mime_stream_reset(flux) < 0) return std::nullopt;
    char morceau[16384];
    ssize_t lus;
    while ((lus = g_mime_stream_read(flux, morceau, sizeof morceau)) > 0)
        octets.append(morceau, static_cast<std::size_t>(lus));
    if (lus < 0) return std::nullopt;
    return octets;
}

// Octets d'une partie après décodage du transfert (base64, quoted-printable, uuencode). Base64
// et quoted-printable par les fonctions de décodage de GMime appelées directement : pas de
// flux filtré à construire pour chaque partie.
std::string OctetsDe(GMimePart* part) {
    GMimeDataWrapper* contenu = g_mime_part_get_content(part);
    GMimeStream* flux = contenu != nullptr ? g_mime_data_wrapper_get_stream(contenu) : nullptr;
    if (flux == nullptr) return {};
    const GMimeContentEncoding transfert = g_mime_data_wrapper_get_encoding(contenu);
    if (transfert == GMIME_CONTENT_ENCODING_UUENCODE) {
        // Le filtre cherche lui-même la ligne "begin" : par le flux filtré.
        TObjet<GMimeStream> memoire(g_mime_stream_mem_new());
        g_mime_data_wrapper_write_to_stream(contenu, memoire.get());
        return ToutLeFlux(memoire.get()).value_or(std::string());
    }
    std::string brut = ToutLeFlux(flux).value_or(std::string());
    if (transfert != GMIME_CONTENT_ENCODING_BASE64 && transfert != GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE)
        return brut;
    GMimeEncoding etat;
    g_mime_encoding_init_decode(&etat, transfert);
    std::string octets(g_mime_encoding_outlen(&etat, brut.size()), '\0');
    octets.resize(g_mime_encoding_flush(&etat, brut.data(), brut.size(), octets.data()));
    return octets;
}

std::string JeuDeclare(GMimeObject* o) {
    const char* charset = g_mime_object_get_content_type_parameter(o, "charset");
    return charset != nullptr ? Minuscules(charset) : std::string();
}

// Un texte en UTF-8, quel que soit le jeu de caractères déclaré.
std::string TexteUtf8(std::string_view octets, const std::string& jeu) {
    if (EstCp1252(jeu)) return Cp1252VersUtf8(octets);
    if (jeu.empty() || jeu == "utf-8" || jeu == "us-ascii" || jeu == "utf8") return Utf8SansJeu(octets);
    if (auto t = ConvertirParGmime(octets, jeu.c_str())) return *t;
    return Utf8SansJeu(octets);
}

// Les entités nommées qu'un message en français emploie (les noms distinguent la casse).
constexpr std::pair<std::string_view, char32_t> kEntites[] = {
    {"amp", U'&'},         {"lt", U'<'},          {"gt", U'>'},          {"quot", U'"'},
    {"apos", U'\''},       {"nbsp", U' '},        {"euro", U'\u20AC'},   {"laquo", U'\u00AB'},
    {"raquo", U'\u00BB'},  {"agrave", U'\u00E0'}, {"acirc", U'\u00E2'},  {"ccedil", U'\u00E7'},
    {"egrave", U'\u00E8'}, {"eacute", U'\u00E9'}, {"ecirc", U'\u00EA'},  {"euml", U'\u00EB'},
    {"icirc", U'\u00EE'},  {"iuml", U'\u00EF'},   {"ocirc", U'\u00F4'},  {"ugrave", U'\u00F9'},
    {"ucirc", U'\u00FB'},  {"uuml", U'\u00FC'},   {"Agrave", U'\u00C0'}, {"Ccedil", U'\u00C7'},
    {"Eacute", U'\u00C9'}, {"Egrave", U'\u00C8'}, {"Ecirc", U'\u00CA'},  {"oelig", U'\u0153'},
    {"OElig", U'\u0152'},  {"rsquo", U'\u2019'},
};

// Une entité HTML nommée ou numérique commençant en i ("&amp;") ; rien si ce n'en est pas une.
std::optional<char32_t> Entite(std::string_view html, std::size_t& i) {
    const std::size_t fin = html.find(';', i);
    if (fin == std::string_view::npos || fin - i > 10) return std::nullopt;
    const std::string_view nom = html.substr(i + 1, fin - i - 1);
    std::optional<char32_t> c;
    for (const auto& [n, v] : kEntites)
        if (n == nom) c = v;
    if (nom.size() > 1 && nom[0] == '#') {
        const bool hexa = nom[1] == 'x' || nom[1] == 'X';
        const std::string chiffres = Minuscules(nom.substr(hexa ? 2 : 1));
        if (!chiffres.empty() && chiffres.size() <= 6 &&
            chiffres.find_first_not_of(hexa ? "0123456789abcdef" : "0123456789") == std::string::npos) {
            const unsigned long v = std::stoul(chiffres, nullptr, hexa ? 16 : 10);
            if (v > 0 && v <= 0x10FFFF && (v < 0xD800 || v > 0xDFFF)) c = static_cast<char32_t>(v);
        }
    }
    if (c) i = fin + 1;
    return c;
}

// Le texte d'une partie HTML sans ses balises : un saut de ligne pour <br>, <p>, <div>,
// <tr>, <li> ; le contenu de <script> et <style> disparaît ; les entités courantes lues.
std::string SansBalises(std::string_view html) {
    std::string sortie;
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            const std::size_t fin = html.find('>', i);
            if (fin == std::string_view::npos) break;
            std::string balise = Minuscules(html.substr(i + 1, fin - i - 1));
            const bool fermante = !balise.empty() && balise[0] == '/';
            if (fermante) balise.erase(0, 1);
            const std::string nom = balise.substr(0, balise.find_first_of(" \t\r\n/"));
            i = fin + 1;
            if (!fermante && (nom == "script" || nom == "style")) {
                const std::size_t close = Minuscules(html.substr(i)).find("</" + nom);
                if (close == std::string::npos) break;
                i += close;
                continue;
            }
            if (nom == "br" || nom == "p" || nom == "div" || nom == "tr" || nom == "li") sortie += '\n';
        } else if (c == '&') {
            if (auto e = Entite(html, i)) {
                AjouterUtf8(sortie, *e);
            } else {
                sortie += c;
                ++i;
            }
        } else {
            sortie += c;
            ++i;
        }
    }
    return sortie;
}

bool FinitParOrd(const char* nom) {
    if (nom == nullptr) return false;
    const std::string n = Minuscules(nom);
    return n.size() > 4 && n.ends_with(".ord");
}

TPieceJointe PieceDe(GMimePart* part, const char* nom) {
    TPieceJointe piece;
    piece.Nom = Utf8SansJeu(nom);
    const std::string octets = OctetsDe(part);
    const std::string jeu = JeuDeclare(GMIME_OBJECT(part));
    // Un fichier d'ordres en Windows-1252 est gardé à l'octet près ; l'ASCII s'y lit de même.
    bool cp1252 = ToutAscii(octets) || EstCp1252(jeu);
    if (!cp1252 && jeu.empty()) {
        switch (DetecterCodage(octets)) {
            case TCodage::Windows1252:
                cp1252 = true;
                break;
            case TCodage::Utf8:
                piece.Octets = Utf8SansJeu(octets);
                return piece;
            case TCodage::Utf8Marque:
                piece.Octets = Utf8SansJeu(std::string_view(octets).substr(3));
                return piece;
            case TCodage::Utf16LE:
            case TCodage::Utf16BE:
                piece.Octets = ConvertirParGmime(octets, "UTF-16").value_or(Cp1252VersUtf8(octets));
                if (piece.Octets.starts_with("\xEF\xBB\xBF")) piece.Octets.erase(0, 3);
                return piece;
        }
    }
    piece.Cp1252 = cp1252;
    piece.Octets = cp1252 ? octets : TexteUtf8(octets, jeu);
    return piece;
}

struct TCollecte {
    std::vector<std::string> Textes;
    std::vector<std::string> Html;
    std::vector<TPieceJointe> Pieces;
};

bool EstType(GMimeObject* o, const char* type, const char* sousType) {
    GMimeContentType* ct = g_mime_object_get_content_type(o);
    return ct != nullptr && g_mime_content_type_is_type(ct, type, sousType) != FALSE;
}

void Parcourir(GMimeObject* o, TCollecte& c, int profondeur);

void ParcourirMessage(GMimeMessage* m, TCollecte& c, int profondeur) {
    if (m == nullptr) return;
    if (GMimeObject* corps = g_mime_message_get_mime_part(m)) Parcourir(corps, c, profondeur + 1);
}

void Parcourir(GMimeObject* o, TCollecte& c, int profondeur) {
    if (o == nullptr || profondeur > kProfondeurMax) return;
    if (GMIME_IS_MESSAGE_PART(o)) {
        ParcourirMessage(g_mime_message_part_get_message(GMIME_MESSAGE_PART(o)), c, profondeur);
    } else if (GMIME_IS_MULTIPART(o)) {
        GMimeMultipart* mp = GMIME_MULTIPART(o);
        const int n = g_mime_multipart_get_count(mp);
        if (EstType(o, "multipart", "alternative")) {
            // Dans une alternative, le texte brut seul quand il y est.
            for (int i = 0; i < n; ++i) {
                GMimeObject* partie = g_mime_multipart_get_part(mp, i);
                if (GMIME_IS_PART(partie) && EstType(partie, "text", "plain")) {
                    Parcourir(partie, c, profondeur + 1);
                    return;
                }
            }
        }
        for (int i = 0; i < n; ++i) Parcourir(g_mime_multipart_get_part(mp, i), c, profondeur + 1);
    } else if (GMIME_IS_PART(o)) {
        GMimePart* part = GMIME_PART(o);
        const char* nom = g_mime_part_get_filename(part);
        if (FinitParOrd(nom)) {
            c.Pieces.push_back(PieceDe(part, nom));
        } else if (EstType(o, "text", "plain")) {
            c.Textes.push_back(TexteUtf8(OctetsDe(part), JeuDeclare(o)));
        } else if (EstType(o, "text", "html")) {
            c.Html.push_back(SansBalises(TexteUtf8(OctetsDe(part), JeuDeclare(o))));
        }
    }
}

std::int64_t DateDe(const char* texte) {
    if (texte == nullptr) return 0;
    GDateTime* d = g_mime_utils_header_decode_date(texte);
    if (d == nullptr) return 0;
    const std::int64_t s = g_date_time_to_unix(d);
    g_date_time_unref(d);
    return s;
}

// Date de la première ligne "Received:" (après son dernier ";"), sinon celle de "Date:".
std::int64_t DateLivraison(GMimeMessage* m) {
    GMimeHeaderList* entetes = g_mime_object_get_header_list(GMIME_OBJECT(m));
    const int n = entetes != nullptr ? g_mime_header_list_get_count(entetes) : 0;
    for (int i = 0; i < n; ++i) {
        GMimeHeader* h = g_mime_header_list_get_header_at(entetes, i);
        if (h == nullptr || g_ascii_strcasecmp(g_mime_header_get_name(h), "Received") != 0) continue;
        const char* valeur = g_mime_header_get_value(h);
        if (valeur == nullptr) break;
        const char* pv = std::strrchr(valeur, ';');
        if (pv != nullptr)
            if (const std::int64_t d = DateDe(pv + 1); d != 0) return d;
        break;
    }
    GDateTime* d = g_mime_message_get_date(m);
    return d != nullptr ? g_date_time_to_unix(d) : 0;
}

std::string AdresseDe(InternetAddressList* liste, int profondeur = 0) {
    if (liste == nullptr || profondeur > 2) return {};
    const int n = internet_address_list_length(liste);
    for (int i = 0; i < n; ++i) {
        InternetAddress* a = internet_address_list_get_address(liste, i);
        if (INTERNET_ADDRESS_IS_MAILBOX(a)) {
            const char* adresse = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a));
            if (adresse != nullptr && *adresse != '\0') return Utf8SansJeu(adresse);
        } else if (INTERNET_ADDRESS_IS_GROUP(a)) {
            std::string s =
                AdresseDe(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(a)), profondeur + 1);
            if (!s.empty()) return s;
        }
    }
    return {};
}

TMessage ValeursDe(GMimeMessage* m) {
    TMessage message;
    message.Expediteur = AdresseDe(g_mime_message_get_from(m));
    message.Date = DateLivraison(m);
    if (const char* id = g_mime_message_get_message_id(m)) message.MessageId = Utf8SansJeu(id);
    TCollecte c;
    ParcourirMessage(m, c, 0);
    message.Textes = c.Textes.empty() ? std::move(c.Html) : std::move(c.Textes);
    message.Pieces = std::move(c.Pieces);
    return message;
}

std::string CheminSysteme(const std::string& chemin) { return Cp1252VersUtf8(chemin); }

EEntreeSortie ErreurBoite(const std::string& chemin, std::string_view pourquoi) {
    return EEntreeSortie(Ansi("Boîte aux lettres \"") + chemin + "\" : " + Ansi(pourquoi));
}

// Un flux en lecture sur un fichier ; EFichierIntrouvable s'il manque.
TObjet<GMimeStream> OuvrirFlux(const std::string& chemin) {
    GError* erreur = nullptr;
    GMimeStream* flux = g_mime_stream_fs_open(CheminSysteme(chemin).c_str(), O_RDONLY, 0, &erreur);
    if (flux == nullptr) {
        const bool absent =
            erreur != nullptr && erreur->domain == G_FILE_ERROR && erreur->code == G_FILE_ERROR_NOENT;
        if (erreur != nullptr) g_error_free(erreur);
        if (absent) throw EFichierIntrouvable(Ansi("Fichier introuvable : ") + chemin);
        throw ErreurBoite(chemin, "lecture impossible.");
    }
    return TObjet<GMimeStream>(flux);
}

// Une boîte mbox écrit ">From " pour une ligne "From " du corps (et ">>From " pour ">From ") :
// le texte retrouve sa ligne (un ">" de moins, lecture mboxrd).
void DesechapperFrom(std::string& texte) {
    if (texte.find(">From ") == std::string::npos) return;  // le cas courant : rien à récrire
    std::string sortie;
    sortie.reserve(texte.size());
    std::size_t debut = 0;
    while (debut < texte.size()) {
        std::size_t fin = texte.find('\n', debut);
        fin = fin == std::string::npos ? texte.size() : fin + 1;
        const std::string_view ligne(texte.data() + debut, fin - debut);
        const std::size_t chevrons = ligne.find_first_not_of('>');
        const bool echappee =
            chevrons != 0 && chevrons != std::string_view::npos && ligne.substr(chevrons).starts_with("From ");
        sortie += echappee ? ligne.substr(1) : ligne;
        debut = fin;
    }
    texte = std::move(sortie);
}

// Les octets bruts des messages d'une mbox, un à la fois. Chaque message s'ouvre sur une
// ligne "From " ; le saut de ligne qui précède la suivante appartient à la séparation (GMime
// en mbox fait de même), la fin du fichier ne retire rien. Le tampon ne garde que le message
// en cours et un morceau de lecture.
class TDecoupeMbox {
public:
    TDecoupeMbox(TObjet<GMimeStream> flux, std::string chemin)
        : flux_(std::move(flux)), chemin_(std::move(chemin)) {}

    std::optional<std::string> Suivant() {
        // La ligne "From " du message (au début du tampon).
        std::size_t finLigne;
        while ((finLigne = tampon_.find('\n', debut_)) == std::string::npos)
            if (!Lire()) {
                Consommer(tampon_.size());
                return std::nullopt;  // fin du fichier (au plus une ligne "From " sans message)
            }
        const std::size_t corps = finLigne + 1;
        std::size_t cherche = finLigne, suivant;
        while ((suivant = tampon_.find("\nFrom ", cherche)) == std::string::npos) {
            cherche = std::max(cherche, tampon_.size() >= 5 ? tampon_.size() - 5 : 0);
            if (!Lire()) {
                std::string message = tampon_.substr(corps);
                Consommer(tampon_.size());
                return message;
            }
        }
        std::size_t fin = suivant + 1;
        if (fin > corps) {
            --fin;  // le "\n" de la séparation
            if (fin > corps && tampon_[fin - 1] == '\r') --fin;
        }
        std::string message = tampon_.substr(corps, fin - corps);
        Consommer(suivant + 1);
        return message;
    }

    std::size_t Position() const { return position_; }

private:
    static constexpr std::size_t kMorceau = 1u << 20;

    // Ajoute un morceau du fichier au tampon ; false à la fin du fichier.
    bool Lire() {
        if (fini_) return false;
        const std::size_t taille = tampon_.size();
        tampon_.resize(taille + kMorceau);
        const ssize_t lus = g_mime_stream_read(flux_.get(), tampon_.data() + taille, kMorceau);
        if (lus < 0) throw ErreurBoite(chemin_, "lecture impossible.");
        tampon_.resize(taille + static_cast<std::size_t>(lus));
        fini_ = lus == 0;
        return !fini_;
    }

    // Les octets jusqu'à `jusque` sont rendus : le tampon les oublie quand ils en sont la moitié.
    void Consommer(std::size_t jusque) {
        position_ += jusque - debut_;
        debut_ = jusque;
        if (debut_ >= tampon_.size() / 2) {
            tampon_.erase(0, debut_);
            debut_ = 0;
        }
    }

    TObjet<GMimeStream> flux_;
    std::string chemin_;
    std::string tampon_;
    std::size_t debut_ = 0;     // début du message suivant dans le tampon
    std::size_t position_ = 0;  // octets de la boîte déjà rendus
    bool fini_ = false;
};

// Un message d'un fichier du Maildir, en octets, sans borne de taille (une pièce jointe peut
// être grosse) ; EFichierIntrouvable s'il a disparu.
std::string OctetsDuFichier(const std::string& chemin) {
    TObjet<GMimeStream> flux = OuvrirFlux(chemin);
    std::optional<std::string> octets = ToutLeFlux(flux.get());
    if (!octets) throw ErreurBoite(chemin, "lecture impossible.");
    return std::move(*octets);
}

// Un lot de messages lus en même temps, sur autant de fils que de cœurs (quatre au plus).
// GMime le permet tant que chaque objet reste dans son fil ; les messages sont rendus dans l'ordre.
std::vector<TMessage> LireLot(const std::vector<std::string>& bruts, bool mbox) {
    std::vector<TMessage> messages(bruts.size());
    PourChaque(bruts.size(), FilsDisponibles(4), [&](std::size_t i) {
        messages[i] = LireMessage(bruts[i]);
        if (mbox)
            for (std::string& texte : messages[i].Textes) DesechapperFrom(texte);
    });
    return messages;
}

}  // namespace

TMessage LireMessage(std::string_view octets) {
    InitialiserMime();
    TObjet<GMimeStream> flux(g_mime_stream_mem_new_with_buffer(octets.data(), octets.size()));
    TObjet<GMimeParser> analyseur(g_mime_parser_new_with_stream(flux.get()));
    g_mime_parser_set_format(analyseur.get(), GMIME_FORMAT_MESSAGE);
    TObjet<GMimeMessage> m(g_mime_parser_construct_message(analyseur.get(), nullptr));
    return m ? ValeursDe(m.get()) : TMessage{};
}

struct TLecteurBoite::TEtat {
    std::string Chemin;
    bool Maildir = false;
    // mbox
    std::optional<TDecoupeMbox> Decoupe;
    std::size_t Taille = 0;
    // Maildir : chemins des messages, "cur/" et "new/" ensemble, dans l'ordre des noms
    // (qui commencent par la date de livraison).
    std::vector<std::string> Fichiers;
    std::size_t Suivant = 0;
    // Le lot lu d'avance, rendu message par message.
    std::vector<TMessage> Lot;
    std::size_t DansLeLot = 0;
};

TLecteurBoite::TLecteurBoite(const std::string& chemin) : etat_(std::make_unique<TEtat>()) {
    InitialiserMime();
    etat_->Chemin = chemin;
    const std::string dossier = chemin.ends_with("/") ? chemin : chemin + "/";
    std::vector<std::pair<std::string, std::string>> messages;  // nom, chemin
    bool sousDossier = false;
    for (const char* sous : {"cur/", "new/"}) {
        try {
            for (const std::string& nom : FichiersDuDossier(dossier + sous)) {
                if (nom.starts_with(".")) continue;
                messages.emplace_back(nom, dossier + sous + nom);
            }
            sousDossier = true;
        } catch (const EFichierIntrouvable&) {
        } catch (const EKrt&) {
            throw ErreurBoite(chemin, "le dossier \"" + Cp1252VersUtf8(sous) + "\" ne se lit pas.");
        }
    }
    if (sousDossier) {
        etat_->Maildir = true;
        std::sort(messages.begin(), messages.end());
        for (auto& m : messages) etat_->Fichiers.push_back(std::move(m.second));
        return;
    }
    const TEtatFichier etat = EtatFichier(chemin);
    if (!etat.Existe) {
        if (NatureDe(chemin) == TNature::Absent)
            throw EFichierIntrouvable(Ansi("Fichier introuvable : ") + chemin);
        throw ErreurBoite(chemin, "ni fichier mbox ni dossier Maildir (\"cur/\", \"new/\").");
    }
    TObjet<GMimeStream> flux = OuvrirFlux(chemin);
    etat_->Taille = static_cast<std::size_t>(etat.Taille);
    char debut[5] = {};
    const ssize_t lus = g_mime_stream_read(flux.get(), debut, sizeof debut);
    if (lus < 0) throw ErreurBoite(chemin, "lecture impossible.");
    if (lus == 0) return;  // boîte vide
    if (lus < 5 || std::string_view(debut, 5) != "From ")
        throw ErreurBoite(chemin, "ce n'est pas une boîte mbox (elle ne commence pas par \"From \").");
    g_mime_stream_reset(flux.get());
    etat_->Decoupe.emplace(std::move(flux), chemin);
}

TLecteurBoite::~TLecteurBoite() = default;

namespace {

// Un lot : 64 messages au plus, et pas plus de 8 Mo d'octets bruts au-delà du premier message
// (la mémoire reste bornée par le plus grand message, pas par la boîte).
constexpr std::size_t kMessagesParLot = 64;
constexpr std::size_t kOctetsParLot = 8u << 20;

}  // namespace

std::optional<TMessage> TLecteurBoite::Suivant() {
    TEtat& e = *etat_;
    if (e.DansLeLot < e.Lot.size()) return std::move(e.Lot[e.DansLeLot++]);
    std::vector<std::string> bruts;
    std::size_t octets = 0;
    while (bruts.size() < kMessagesParLot && octets < kOctetsParLot) {
        std::optional<std::string> brut;
        if (e.Maildir) {
            if (e.Suivant < e.Fichiers.size()) brut = OctetsDuFichier(e.Fichiers[e.Suivant++]);
        } else if (e.Decoupe) {
            brut = e.Decoupe->Suivant();
        }
        if (!brut) break;
        octets += brut->size();
        bruts.push_back(std::move(*brut));
    }
    if (bruts.empty()) return std::nullopt;
    e.Lot = LireLot(bruts, !e.Maildir);
    e.DansLeLot = 0;
    return std::move(e.Lot[e.DansLeLot++]);
}

std::size_t TLecteurBoite::Fait() const {
    if (etat_->Maildir) return etat_->Suivant - (etat_->Lot.size() - etat_->DansLeLot);
    if (!etat_->Decoupe) return etat_->Taille;
    return std::min(etat_->Decoupe->Position(), etat_->Taille);
}

std::size_t TLecteurBoite::Total() const { return etat_->Maildir ? etat_->Fichiers.size() : etat_->Taille; }

}  // namespace krt::mime
