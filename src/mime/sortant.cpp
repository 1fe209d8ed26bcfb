/*
 * Turns Windows-1252 order data into outgoing mail with GMime, formats it as an mbox entry, and
 * reads such an mbox back. ConstruireMessage checks each address (Boite for sender and reply-to,
 * ErreurAdresseEnvoi for recipients) and blanks control bytes in header texts (TexteEntete). It
 * then builds a plain text part, or a multipart/mixed with a base64 attachment, and writes it to
 * memory with LF line ends. Controler rejects the result unless it is pure ASCII in short lines.
 * EntreeMbox prefixes those bytes with a "From " line and ">From" quoting; LireBoite parses the
 * mbox again and keeps only the fields the register needs. GMime objects are held in TRef, which
 * drops one reference when it goes out of scope.
 */
#include "mime/sortant.h"

#include <fcntl.h>
#include <gmime/gmime.h>

#include <ctime>
#include <memory>

#include "mime/mime.h"
#include "texte/cp1252.h"
#include "texte/erreurs.h"
#include "texte/fichiers.h"

namespace krt::mime {

namespace {

// Les objets GLib rendus à leur destruction.
struct TLibereObjet {
    void operator()(gpointer p) const {
        if (p) g_object_unref(p);
    }
};
// The code drops its own reference right after handing an object to a list, multipart or message,
// so it relies on those GMime calls keeping a reference of their own.
template <typename T>
using TRef = std::unique_ptr<T, TLibereObjet>;

struct TLibereDate {
    void operator()(GDateTime* d) const {
        if (d) g_date_time_unref(d);
    }
};

// Un texte d'en-tête : aucun caractère de contrôle (ni les cinq octets que Windows-1252
// laisse indéfinis) ne peut y faire une ligne ou un en-tête de plus.
std::string TexteEntete(const std::string& octets) {
    std::string t = octets;
    for (char& c : t) {
        const auto u = static_cast<unsigned char>(c);
        // CR, LF and tab are all below 0x20, so "Match\r\nBcc: x" becomes "Match  Bcc: x": still
        // one header. Cp1252VersUtf8 then only sees bytes that Windows-1252 defines.
        if (u < 0x20 || u == 0x7F || u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) c = ' ';
    }
    return Cp1252VersUtf8(t);
}

// [MAIL DE] ou [REPONSE] : une seule boîte, son adresse vérifiée ; le nom peut être accentué.
TRef<InternetAddress> Boite(const std::string& valeur, const std::string& section) {
    const std::string refus = Ansi("Adresse ") + section + Ansi(" inutilisable : ") + valeur;
    // Control bytes are refused in the raw value before parsing, so no line break can reach From
    // or Reply-To.
    for (char c : valeur)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) throw EFormat(refus);
    TRef<InternetAddressList> liste(internet_address_list_parse(nullptr, Cp1252VersUtf8(valeur).c_str()));
    if (!liste || internet_address_list_length(liste.get()) != 1) throw EFormat(refus);
    InternetAddress* a = internet_address_list_get_address(liste.get(), 0);
    // A group ("Nom: a@x;") is not a mailbox and is refused.
    if (!INTERNET_ADDRESS_IS_MAILBOX(a)) throw EFormat(refus);
    const char* adresse = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a));
    // The bare address must also pass the stricter ErreurAdresseEnvoi rules; GMime accepts more
    // than that.
    if (!adresse || ErreurAdresseEnvoi(adresse)) throw EFormat(refus);
    const char* nom = internet_address_get_name(a);
    // A new mailbox is built from the name and the address. The parsed one belongs to the list,
    // which is released on return.
    return TRef<InternetAddress>(internet_address_mailbox_new(nom, adresse));
}

// Only valid for a mailbox (callers check INTERNET_ADDRESS_IS_MAILBOX or built one); gives "" when
// GMime has no address.
std::string AdresseDe(InternetAddress* a) {
    const char* adresse = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(a));
    return adresse ? adresse : "";
}

// Only for memory streams. It copies the whole byte array, whatever the stream position.
std::string Octets(GMimeStream* flux) {
    GByteArray* tableau = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(flux));
    return std::string(reinterpret_cast<const char*>(tableau->data), tableau->len);
}

// Vérification finale : ce qui part est de l'ASCII en lignes de 998 octets au plus.
void Controler(const std::string& octets) {
    // Counts the bytes since the last LF. A line of 998 bytes passes; at the 999th byte it throws.
    // CR is refused because only LF line ends may leave.
    std::size_t longueur = 0;
    for (char c : octets) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\0' || c == '\r')
            throw EFormat(Ansi("Le message construit n'est pas de l'ASCII pur : il n'est pas envoyé."));
        longueur = c == '\n' ? 0 : longueur + 1;
        if (longueur > 998)
            throw EFormat(Ansi("Le message construit a une ligne trop longue : il n'est pas envoyé."));
    }
}

// UTC, in the asctime-like layout of mbox "From " lines; %e pads the day with a blank. For
// example, 0 gives "Thu Jan  1 00:00:00 1970".
std::string DateMbox(std::int64_t date) {
    const std::time_t t = static_cast<std::time_t>(date);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char texte[64];
    const std::size_t n = std::strftime(texte, sizeof texte, "%a %b %e %H:%M:%S %Y", &tm);
    return std::string(texte, n);
}

}  // namespace

std::optional<std::string> ErreurAdresseEnvoi(const std::string& adresse) {
    const std::string refus = Ansi("adresse inutilisable pour un envoi : « ") + adresse + Ansi(" »");
    const std::size_t arobase = adresse.find('@');
    if (adresse.empty() || arobase == 0 || arobase == std::string::npos || arobase + 1 >= adresse.size() ||
        adresse.find('@', arobase + 1) != std::string::npos)
        return refus;
    for (char c : adresse) {
        const auto u = static_cast<unsigned char>(c);
        // Space, DEL and every 8-bit byte are refused, so only ASCII addresses reach a header.
        if (u <= 0x20 || u >= 0x7F) return refus;
        if (std::string_view(",;<>()[]\\\":").find(c) != std::string_view::npos) return refus;
    }
    if (adresse.front() == '.' || adresse.back() == '.' || adresse.find("..") != std::string::npos) return refus;
    return std::nullopt;
}

TMessageConstruit ConstruireMessage(const TMessageSortant& m) {
    // GMime must be started before any of its objects is created; repeat calls do nothing.
    InitialiserMime();
    if (m.De.empty())
        throw EFormat(Ansi("Pas d'adresse d'expéditeur ([MAIL DE] de krt.ini) : rien n'est envoyé."));
    if (m.A.empty()) throw EFormat(Ansi("Message sans destinataire : il n'est pas envoyé."));
    TRef<GMimeMessage> message(g_mime_message_new(TRUE));
    GMimeObject* objet = GMIME_OBJECT(message.get());

    TRef<InternetAddress> de = Boite(m.De, "[MAIL DE]");
    TMessageConstruit construit;
    construit.Expediteur = AdresseDe(de.get());
    internet_address_list_add(g_mime_message_get_addresses(message.get(), GMIME_ADDRESS_TYPE_FROM), de.get());
    if (!m.Reponse.empty()) {
        TRef<InternetAddress> reponse = Boite(m.Reponse, "[REPONSE]");
        internet_address_list_add(g_mime_message_get_addresses(message.get(), GMIME_ADDRESS_TYPE_REPLY_TO),
                                  reponse.get());
    }
    // The first bad recipient throws, and nothing is built.
    for (const std::string& a : m.A) {
        if (auto erreur = ErreurAdresseEnvoi(a)) throw EFormat(*erreur);
        TRef<InternetAddress> boite(internet_address_mailbox_new(nullptr, a.c_str()));
        internet_address_list_add(g_mime_message_get_addresses(message.get(), GMIME_ADDRESS_TYPE_TO), boite.get());
    }
    // The subject goes in as UTF-8; GMime encodes any non-ASCII when it writes the message.
    g_mime_message_set_subject(message.get(), TexteEntete(m.Sujet).c_str(), "utf-8");
    // The date is placed in the machine's local time zone, so the Date header carries the local
    // offset.
    std::unique_ptr<GDateTime, TLibereDate> date(g_date_time_new_from_unix_local(m.Date));
    g_mime_message_set_date(message.get(), date.get());
    const std::string domaine = construit.Expediteur.substr(construit.Expediteur.find('@') + 1);
    char* id = g_mime_utils_generate_message_id(domaine.c_str());
    construit.MessageId = id;
    g_free(id);
    g_mime_message_set_message_id(message.get(), construit.MessageId.c_str());
    for (const auto& [nom, valeur] : m.Entetes)
        g_mime_object_set_header(objet, nom.c_str(), TexteEntete(valeur).c_str(), "utf-8");

    // Le texte : quoted-printable, qui garde les lignes courtes et l'ASCII.
    std::string texte;
    // Each line ends with LF; an empty Corps gives an empty text.
    for (const std::string& ligne : m.Corps) texte += Cp1252VersUtf8(ligne) + "\n";
    TRef<GMimeTextPart> corps(g_mime_text_part_new_with_subtype("plain"));
    g_mime_text_part_set_text(corps.get(), texte.c_str());
    // Quoted-printable keeps 8-bit text in ASCII and lines short, which Controler later requires.
    g_mime_part_set_content_encoding(GMIME_PART(corps.get()), GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE);
    // With no attachment, the text part is the whole body. Otherwise the text comes first in a
    // multipart/mixed, then the attachment.
    if (!m.Piece) {
        g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(corps.get()));
    } else {
        TRef<GMimeMultipart> mixte(g_mime_multipart_new_with_subtype("mixed"));
        g_mime_multipart_add(mixte.get(), GMIME_OBJECT(corps.get()));
        TRef<GMimePart> piece(g_mime_part_new_with_type("application", "octet-stream"));
        g_mime_part_set_filename(piece.get(), TexteEntete(m.Piece->Nom).c_str());
        TRef<GMimeStream> flux(g_mime_stream_mem_new_with_buffer(
            reinterpret_cast<const char*>(m.Piece->Octets.data()), m.Piece->Octets.size()));
        TRef<GMimeDataWrapper> contenu(
            g_mime_data_wrapper_new_with_stream(flux.get(), GMIME_CONTENT_ENCODING_DEFAULT));
        g_mime_part_set_content(piece.get(), contenu.get());
        // Base64 lets any bytes through in ASCII lines.
        g_mime_part_set_content_encoding(piece.get(), GMIME_CONTENT_ENCODING_BASE64);
        g_mime_multipart_add(mixte.get(), GMIME_OBJECT(piece.get()));
        g_mime_message_set_mime_part(message.get(), GMIME_OBJECT(mixte.get()));
    }

    GMimeFormatOptions* options = g_mime_format_options_new();
    // LF line ends, as a sendmail program expects; Controler refuses any CR.
    g_mime_format_options_set_newline_format(options, GMIME_NEWLINE_FORMAT_UNIX);
    TRef<GMimeStream> sortie(g_mime_stream_mem_new());
    const ssize_t ecrits = g_mime_object_write_to_stream(objet, options, sortie.get());
    g_mime_format_options_free(options);
    // A negative count means the write failed.
    if (ecrits < 0) throw EFormat(Ansi("Le message n'a pas pu être construit."));
    construit.Octets = Octets(sortie.get());
    // The last check: a message that fails it is never returned.
    Controler(construit.Octets);
    return construit;
}

std::string EntreeMbox(const TMessageConstruit& message, std::int64_t date) {
    // The "From " line needs an address; an empty sender is replaced by "MAILER-DAEMON".
    const std::string expediteur = message.Expediteur.empty() ? "MAILER-DAEMON" : message.Expediteur;
    std::string entree = "From " + expediteur + " " + DateMbox(date) + "\n";
    std::size_t debut = 0;
    const std::string& m = message.Octets;
    while (debut < m.size()) {
        std::size_t fin = m.find('\n', debut);
        if (fin == std::string::npos) fin = m.size();
        const std::string_view ligne(m.data() + debut, fin - debut);
        const std::size_t chevrons = ligne.find_first_not_of('>');
        // Each line that is "From " after any run of ">" gets one more ">": "From x" becomes
        // ">From x", and ">From x" becomes ">>From x". A line made only of ">" is left alone.
        if (chevrons != std::string_view::npos && ligne.substr(chevrons).starts_with("From ")) entree += '>';
        entree += ligne;
        entree += '\n';
        debut = fin + 1;
    }
    // A final LF in the message ends the loop with no extra line. A missing one is supplied by the
    // loop, so "a\nb\n" and "a\nb" both end as "a\nb\n" plus this blank separator line.
    entree += '\n';
    return entree;
}

std::vector<TEnvoiLu> LireBoite(const std::string& chemin) {
    InitialiserMime();
    std::vector<TEnvoiLu> envois;
    // A register that does not exist yet means no sent messages, not an error.
    if (NatureDe(chemin) == TNature::Absent) return envois;
    GError* erreur = nullptr;
    TRef<GMimeStream> flux(
        g_mime_stream_fs_open(Cp1252VersUtf8(chemin).c_str(), O_RDONLY | O_CLOEXEC, 0, &erreur));
    if (!flux) {
        // The GError is freed; the thrown message names only the box.
        if (erreur) g_error_free(erreur);
        throw EEntreeSortie(Ansi("Impossible de lire la boîte ") + chemin);
    }
    TRef<GMimeParser> analyseur(g_mime_parser_new_with_stream(flux.get()));
    // The mbox format makes the parser split the stream on "From " lines.
    g_mime_parser_set_format(analyseur.get(), GMIME_FORMAT_MBOX);
    while (!g_mime_parser_eos(analyseur.get())) {
        TRef<GMimeMessage> message(g_mime_parser_construct_message(analyseur.get(), nullptr));
        // A message that cannot be built ends the reading; the messages already read are kept.
        if (!message) break;
        TEnvoiLu lu;
        if (const char* id = g_mime_message_get_message_id(message.get())) lu.MessageId = id;
        if (const char* sujet = g_mime_message_get_subject(message.get())) lu.Sujet = Utf8VersCp1252(sujet);
        if (GDateTime* date = g_mime_message_get_date(message.get())) lu.Date = g_date_time_to_unix(date);
        InternetAddressList* a = g_mime_message_get_addresses(message.get(), GMIME_ADDRESS_TYPE_TO);
        for (int i = 0; a && i < internet_address_list_length(a); ++i) {
            InternetAddress* boite = internet_address_list_get_address(a, i);
            // Only mailboxes count; groups in To are skipped.
            if (INTERNET_ADDRESS_IS_MAILBOX(boite)) lu.A.push_back(Utf8VersCp1252(AdresseDe(boite)));
        }
        GMimeHeaderList* entetes = g_mime_object_get_header_list(GMIME_OBJECT(message.get()));
        for (int i = 0; i < g_mime_header_list_get_count(entetes); ++i) {
            GMimeHeader* e = g_mime_header_list_get_header_at(entetes, i);
            const std::string nom = g_mime_header_get_name(e);
            // The "X-KRT-" prefix is matched without regard to case; the name is kept as written.
            if (nom.size() < 6 || g_ascii_strncasecmp(nom.c_str(), "X-KRT-", 6) != 0) continue;
            const char* valeur = g_mime_header_get_value(e);
            lu.Entetes.emplace_back(nom, Utf8VersCp1252(valeur ? valeur : ""));
        }
        envois.push_back(std::move(lu));
    }
    return envois;
}

}  // namespace krt::mime
