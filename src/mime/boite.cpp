#include "mime/boite.h"

#include <gmime/gmime.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include <fcntl.h>

#include "mime/mime.h"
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
    std::string texte(t.get());
    if (!Utf8Valide(texte)) return std::nullopt;
    return texte;
}

// Sans jeu déclaré (ou un jeu que rien ne sait lire) : UTF-8 s'il est valide, sinon Windows-1252,
// ce qu'envoient les clients de courrier qui ne déclarent rien.
std::string Utf8SansJeu(std::string_view octets) {
    if (Utf8Valide(octets)) return std::string(octets);
    return Cp1252VersUtf8(octets);
}

// Octets d'une partie après décodage du transfert (base64, quoted-printable...).
std::string OctetsDe(GMimePart* part) {
    GMimeDataWrapper* contenu = g_mime_part_get_content(part);
    if (contenu == nullptr) return {};
    TObjet<GMimeStream> memoire(g_mime_stream_mem_new());
    g_mime_data_wrapper_write_to_stream(contenu, memoire.get());
    GByteArray* tableau = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(memoire.get()));
    if (tableau == nullptr || tableau->len == 0) return {};
    return std::string(reinterpret_cast<const char*>(tableau->data), tableau->len);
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
    TObjet<GMimeStream> Flux;
    TObjet<GMimeParser> Analyseur;
    std::size_t Taille = 0;
    // Maildir : chemins des messages, "cur/" et "new/" ensemble, dans l'ordre des noms
    // (qui commencent par la date de livraison).
    std::vector<std::string> Fichiers;
    std::size_t Suivant = 0;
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
    etat_->Flux = OuvrirFlux(chemin);
    etat_->Taille = static_cast<std::size_t>(etat.Taille);
    char debut[5] = {};
    const ssize_t lus = g_mime_stream_read(etat_->Flux.get(), debut, sizeof debut);
    if (lus < 0) throw ErreurBoite(chemin, "lecture impossible.");
    if (lus == 0) return;  // boîte vide
    if (lus < 5 || std::string_view(debut, 5) != "From ")
        throw ErreurBoite(chemin, "ce n'est pas une boîte mbox (elle ne commence pas par \"From \").");
    g_mime_stream_reset(etat_->Flux.get());
    etat_->Analyseur.reset(g_mime_parser_new_with_stream(etat_->Flux.get()));
    g_mime_parser_set_format(etat_->Analyseur.get(), GMIME_FORMAT_MBOX);
    // Le contenu des parties est lu dans le message construit, pas gardé sur le flux : un
    // message rendu ne dépend plus de la boîte.
    g_mime_parser_set_persist_stream(etat_->Analyseur.get(), FALSE);
}

TLecteurBoite::~TLecteurBoite() = default;

std::optional<TMessage> TLecteurBoite::Suivant() {
    TEtat& e = *etat_;
    if (e.Maildir) {
        if (e.Suivant >= e.Fichiers.size()) return std::nullopt;
        const std::string& chemin = e.Fichiers[e.Suivant++];
        TObjet<GMimeStream> flux = OuvrirFlux(chemin);
        TObjet<GMimeParser> analyseur(g_mime_parser_new_with_stream(flux.get()));
        g_mime_parser_set_format(analyseur.get(), GMIME_FORMAT_MESSAGE);
        g_mime_parser_set_persist_stream(analyseur.get(), FALSE);
        TObjet<GMimeMessage> m(g_mime_parser_construct_message(analyseur.get(), nullptr));
        return m ? ValeursDe(m.get()) : TMessage{};
    }
    if (!e.Analyseur || g_mime_parser_eos(e.Analyseur.get())) return std::nullopt;
    TObjet<GMimeMessage> m(g_mime_parser_construct_message(e.Analyseur.get(), nullptr));
    if (!m) {
        // Rien de plus à lire : la suite n'est pas un message.
        e.Analyseur.reset();
        return std::nullopt;
    }
    TMessage message = ValeursDe(m.get());
    for (std::string& texte : message.Textes) DesechapperFrom(texte);
    return message;
}

std::size_t TLecteurBoite::Fait() const {
    if (etat_->Maildir) return etat_->Suivant;
    if (!etat_->Analyseur) return etat_->Taille;
    const gint64 position = g_mime_parser_tell(etat_->Analyseur.get());
    return position < 0 ? 0 : std::min(static_cast<std::size_t>(position), etat_->Taille);
}

std::size_t TLecteurBoite::Total() const { return etat_->Maildir ? etat_->Fichiers.size() : etat_->Taille; }

}  // namespace krt::mime
