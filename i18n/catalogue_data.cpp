// The catalogue texts, one table per language, every table with the same keys.
#include "i18n/catalogue_data.h"

namespace i18n::data {

// French is the table the lookup falls back to, so it has to hold every key that callers ask for:
// a key absent here and from the current language shows up in the window as its raw name, such as
// dlg_empty. Renaming a key means changing it in all five tables and at its callers, as keys are
// plain strings and the compiler can't catch a mismatch. The braces are matched by name, so {n} or
// {file} must stay spelled as the caller's value is named. In lbl_classified only the leading {n}
// is filled; the formula's n has no braces.
const Entry fr[] = {
    {"window_title", "Quorvel  —  Kaldrewyn  —  Performances Elo Moteurs d'Échecs"},
    {"btn_run", "♟  Calculer les performances Elo"},
    {"tip_run", "Lance Ordo avec les options sélectionnées"},
    {"btn_load_res", "📂 Charger résultat existant"},
    {"tip_load_res", "Afficher un rating.txt sans relancer Ordo"},
    {"btn_clear", "✕ Effacer"},
    {"grp_console", "Console Ordo"},
    {"grp_console_bayes", "Console BayesElo"},
    {"status_ready", "Prêt.  Sélectionnez PGN + Ordo, configurez les ancres, puis Calculer."},
    {"grp_files", "Fichiers"},
    {"lbl_calculator", "Calculateur :"},
    {"mode_badge_ordo", "● ORDO"},
    {"mode_badge_bayes", "● BAYESELO"},
    {"lbl_pgn", "PGN :"},
    {"lbl_ordo", "Ordo exe :"},
    {"lbl_bayeselo_exe", "BayesElo exe :"},
    {"lbl_result", "Résultat .txt :"},
    {"ph_open", "Ouvrir"},
    {"ph_save", "Sauvegarder"},
    {"filt_pgn", "Fichiers PGN (*.pgn);;Tous (*.*)"},
    {"filt_exe", "Exécutables (*.exe);;Tous (*.*)"},
    {"filt_txt", "Texte (*.txt);;Tous (*.*)"},
    {"chk_white", "Avantage trait blanc  (-W)"},
    {"lbl_no_engine", "Aucun moteur chargé"},
    {"status_ordo_det", "Ordo détecté : {name}"},
    {"note_bayes_anchors", "⚠  Ancres Ordo désactivées en mode BayesElo"},
    {"grp_bayes_opts", "Options BayesElo"},
    {"lbl_bayes_anchor", "Ancre (moteur) :"},
    {"lbl_bayes_elo", "Elo ancre :"},
    {"grp_anchors", "Ancres Elo  (moteurs de référence)"},
    {"btn_pgn_engines", "⚙ Charger moteurs du PGN"},
    {"tip_pgn_engines", "Lit les noms White/Black du PGN et peuple les listes déroulantes"},
    {"btn_load_csv", "📂 Charger anchors.csv"},
    {"btn_save_csv", "💾 Sauver anchors.csv"},
    {"btn_clear_anchors", "🗑 Effacer ancres"},
    {"no_engine_item", "— Aucun moteur —"},
    {"lbl_elo", "Elo :"},
    {"status_available", "{n} moteur(s) disponible(s)"},
    {"status_engines", "{n} moteur(s) chargé(s) depuis le PGN."},
    {"dlg_pgn_err", "Erreur lecture PGN"},
    {"dlg_load_csv", "Charger anchors.csv"},
    {"dlg_anchor_csv_err", "Erreur anchors.csv"},
    {"dlg_empty", "Vide"},
    {"dlg_no_anchors", "Aucune ancre trouvée dans ce fichier."},
    {"status_anc_loaded", "{n} ancre(s) chargée(s) depuis {file}."},
    {"dlg_no_anchor_save", "Aucune ancre"},
    {"dlg_no_anchor_save_d", "Activez au moins une ancre avant de sauvegarder."},
    {"dlg_save_anchors", "Sauvegarder anchors.csv"},
    {"dlg_save_err", "Erreur sauvegarde"},
    {"status_anc_saved", "{n} ancre(s) sauvegardée(s) → {file}"},
    {"grp_results", "Résultats — Classement Elo"},
    {"btn_copy_cmd", "📋 Copier commande"},
    {"tip_copy_cmd", "Copie la commande Ordo dans le presse-papier"},
    {"btn_save_results", "💾 Enregistrer résultats"},
    {"col_engine", "Moteur"},
    {"col_points", "Points"},
    {"col_games", "Parties"},
    {"lbl_classified", "{n} moteurs classés  ·  erreurs ± calculées (σ = 400·√(p·(1−p)/n))"},
    {"console_no_result", "[Aucun résultat parsé depuis le fichier de sortie]"},
    {"dlg_load_result", "Charger un résultat Ordo"},
    {"dlg_read_err", "Erreur lecture"},
    {"status_res_loaded", "Résultat chargé : {file}  — {n} moteurs."},
    {"status_cleared", "Effacé."},
    {"ctx_add_anchor", "♟ Ajouter « {name} » comme ancre"},
    {"ctx_copy_name", "📋 Copier le nom"},
    {"status_anc_added", "« {name} » ajouté comme ancre Elo {elo}."},
    {"status_anc_full", "⚠  Toutes les ancres sont utilisées. Désactivez-en une d'abord."},
    {"dlg_no_results", "Aucun résultat à enregistrer."},
    {"dlg_save_results", "Enregistrer les résultats"},
    {"status_res_saved", "Résultats sauvegardés → {file}"},
    {"status_calc", "Ordo en cours de calcul…"},
    {"status_calc_bayes", "BayesElo en cours de calcul…"},
    {"status_done", "✅  Calcul terminé — {n} moteur(s) classé(s)."},
    {"status_error", "Erreur : {msg}"},
    {"status_copied", "Commande copiée dans le presse-papier."},
    {"dlg_pgn_missing", "PGN manquant"},
    {"dlg_pgn_missing_d", "Sélectionnez d'abord un fichier PGN."},
    {"dlg_ordo_missing", "Ordo manquant"},
    {"dlg_ordo_missing_d", "Sélectionnez l'exécutable Ordo.exe."},
    {"dlg_ordo_notfound", "Ordo introuvable"},
    {"dlg_ordo_notfound_d", "Fichier non trouvé :\n{path}"},
    {"dlg_anchor_min", "Ancres insuffisantes"},
    {"dlg_anchor_min_d", "Ordo exige au minimum 2 ancres actives pour calibrer le classement.\nActivez au moins 2 moteurs de référence."},
    {"dlg_anchor_err", "Erreur fichier ancres"},
    {"dlg_ordo_err", "Erreur Ordo"},
    {"err_ordo_code", "Ordo a retourné le code {code}"},
    {"err_ordo_missing", "Ordo introuvable : {path}\nVérifiez le chemin dans « Ordo exe »."},
    {"dlg_bayes_missing", "BayesElo manquant"},
    {"dlg_bayes_missing_d", "Sélectionnez l'exécutable bayeselo.exe."},
    {"dlg_bayes_notfound", "BayesElo introuvable"},
    {"dlg_bayes_notfound_d", "Fichier non trouvé :\n{path}"},
    {"dlg_bayes_err", "Erreur BayesElo"},
    {"err_bayes_missing", "BayesElo introuvable : {path}\nVérifiez le chemin « BayesElo exe »."},
};
// The count is the array's bytes divided by one row's bytes, here 93, so valid indexes run from 0
// to 92 and it follows when rows are added or removed. It has to stand below the array in this
// source: the bound of fr[] is fixed by its initialiser, and code that sees just a declaration
// without a bound can't apply sizeof to it, so it needs this constant to know where to stop. The
// division relies on fr being a true array; turned into a pointer, sizeof would measure the
// pointer and the count would be wrong.
const std::size_t fr_size = sizeof(fr) / sizeof(fr[0]);

// The English wording is also the text that the es, nl and de rows marked TRANSLATE repeat word
// for word, so rewording such a row here means making the same change in those three tables, or
// they will show the old sentence. None of the marked rows has a placeholder, so they need no
// values. Two messages quote other rows: err_ordo_missing names « Ordo exe », the label in
// lbl_ordo, and err_bayes_missing names « BayesElo exe » from lbl_bayeselo_exe. Rename a label and
// its message must follow, in every table.
const Entry en[] = {
    {"window_title", "Quorvel  —  Kaldrewyn  —  Chess Engine Elo Performances"},
    {"btn_run", "♟  Calculate Elo performances"},
    {"tip_run", "Run Ordo with the selected options"},
    {"btn_load_res", "📂 Load existing result"},
    {"tip_load_res", "Display a rating.txt without re-running Ordo"},
    {"btn_clear", "✕ Clear"},
    {"grp_console", "Ordo Console"},
    {"grp_console_bayes", "BayesElo Console"},
    {"status_ready", "Ready.  Select PGN + Ordo, configure anchors, then Calculate."},
    {"grp_files", "Files"},
    {"lbl_calculator", "Calculator:"},
    {"mode_badge_ordo", "● ORDO"},
    {"mode_badge_bayes", "● BAYESELO"},
    {"lbl_pgn", "PGN :"},
    {"lbl_ordo", "Ordo exe :"},
    {"lbl_bayeselo_exe", "BayesElo exe :"},
    {"lbl_result", "Result .txt :"},
    {"ph_open", "Open"},
    {"ph_save", "Save"},
    {"filt_pgn", "PGN files (*.pgn);;All (*.*)"},
    {"filt_exe", "Executables (*.exe);;All (*.*)"},
    {"filt_txt", "Text (*.txt);;All (*.*)"},
    {"chk_white", "White advantage  (-W)"},
    {"lbl_no_engine", "No engine loaded"},
    {"status_ordo_det", "Ordo detected: {name}"},
    {"note_bayes_anchors", "⚠  Ordo anchors disabled in BayesElo mode"},
    {"grp_bayes_opts", "BayesElo Options"},
    {"lbl_bayes_anchor", "Anchor (engine):"},
    {"lbl_bayes_elo", "Anchor Elo:"},
    {"grp_anchors", "Elo Anchors  (reference engines)"},
    {"btn_pgn_engines", "⚙ Load engines from PGN"},
    {"tip_pgn_engines", "Read White/Black names from PGN and populate the drop-down lists"},
    {"btn_load_csv", "📂 Load anchors.csv"},
    {"btn_save_csv", "💾 Save anchors.csv"},
    {"btn_clear_anchors", "🗑 Clear anchors"},
    {"no_engine_item", "— No engine —"},
    {"lbl_elo", "Elo :"},
    {"status_available", "{n} engine(s) available"},
    {"status_engines", "{n} engine(s) loaded from PGN."},
    {"dlg_pgn_err", "PGN read error"},
    {"dlg_load_csv", "Load anchors.csv"},
    {"dlg_anchor_csv_err", "anchors.csv error"},
    {"dlg_empty", "Empty"},
    {"dlg_no_anchors", "No anchors found in this file."},
    {"status_anc_loaded", "{n} anchor(s) loaded from {file}."},
    {"dlg_no_anchor_save", "No anchor"},
    {"dlg_no_anchor_save_d", "Enable at least one anchor before saving."},
    {"dlg_save_anchors", "Save anchors.csv"},
    {"dlg_save_err", "Save error"},
    {"status_anc_saved", "{n} anchor(s) saved → {file}"},
    {"grp_results", "Results — Elo Rankings"},
    {"btn_copy_cmd", "📋 Copy command"},
    {"tip_copy_cmd", "Copy the Ordo command to clipboard"},
    {"btn_save_results", "💾 Save results"},
    {"col_engine", "Engine"},
    {"col_points", "Points"},
    {"col_games", "Games"},
    {"lbl_classified", "{n} engines ranked  ·  ± errors computed (σ = 400·√(p·(1−p)/n))"},
    {"console_no_result", "[No results parsed from output file]"},
    {"dlg_load_result", "Load an Ordo result"},
    {"dlg_read_err", "Read error"},
    {"status_res_loaded", "Result loaded: {file}  — {n} engines."},
    {"status_cleared", "Cleared."},
    {"ctx_add_anchor", "♟ Add « {name} » as anchor"},
    {"ctx_copy_name", "📋 Copy name"},
    {"status_anc_added", "« {name} » added as Elo anchor {elo}."},
    {"status_anc_full", "⚠  All anchor slots are used. Disable one first."},
    {"dlg_no_results", "No results to save."},
    {"dlg_save_results", "Save results"},
    {"status_res_saved", "Results saved → {file}"},
    {"status_calc", "Ordo calculating…"},
    {"status_calc_bayes", "BayesElo calculating…"},
    {"status_done", "✅  Done — {n} engine(s) ranked."},
    {"status_error", "Error: {msg}"},
    {"status_copied", "Command copied to clipboard."},
    {"dlg_pgn_missing", "PGN missing"},
    {"dlg_pgn_missing_d", "Please select a PGN file first."},
    {"dlg_ordo_missing", "Ordo missing"},
    {"dlg_ordo_missing_d", "Select the Ordo.exe executable."},
    {"dlg_ordo_notfound", "Ordo not found"},
    {"dlg_ordo_notfound_d", "File not found:\n{path}"},
    {"dlg_anchor_min", "Insufficient anchors"},
    {"dlg_anchor_min_d", "Ordo requires at least 2 active anchors to calibrate the rankings.\nEnable at least 2 reference engines."},
    {"dlg_anchor_err", "Anchor file error"},
    {"dlg_ordo_err", "Ordo error"},
    {"err_ordo_code", "Ordo returned code {code}"},
    {"err_ordo_missing", "Ordo not found: {path}\nCheck the path in « Ordo exe »."},
    {"dlg_bayes_missing", "BayesElo missing"},
    {"dlg_bayes_missing_d", "Select the bayeselo.exe executable."},
    {"dlg_bayes_notfound", "BayesElo not found"},
    {"dlg_bayes_notfound_d", "File not found:\n{path}"},
    {"dlg_bayes_err", "BayesElo error"},
    {"err_bayes_missing", "BayesElo not found: {path}\nCheck the path in « BayesElo exe »."},
};
// This also comes to 93, the same as fr_size, because both tables have a row for each key. Equal
// counts are a check after an edit but not proof: a misspelt key leaves the count at 93 while the
// lookup misses the right one and gives the French text to an English user. A row dropped here
// takes the count to 92 and has the same effect. As the expression is made of sizeof alone, the
// compiler works it out, so the value is there even for code that runs while other static objects
// are still being built.
const std::size_t en_size = sizeof(en) / sizeof(en[0]);

// Rows marked TRANSLATE carry the English text because the lookup falls back to French, not
// English: with the btn_run row left out, a Spanish window would show "Calculer les performances
// Elo". The mark is only a comment for the reader; the program sees an ordinary row and shows its
// text. A translated text needs the same placeholders as the French one, though each may stand
// where Spanish grammar wants it. With n = 12, status_available becomes "12 motor(es)
// disponible(s)"; were the braces to say {num} instead, nothing would match the value named n.
const Entry es[] = {
    {"window_title", "Quorvel  —  Kaldrewyn  —  Rendimientos Elo de Motores de Ajedrez"},
    {"btn_run", "♟  Calculate Elo performances"}, /*TRANSLATE*/
    {"tip_run", "Run Ordo with the selected options"}, /*TRANSLATE*/
    {"btn_load_res", "📂 Load existing result"}, /*TRANSLATE*/
    {"tip_load_res", "Display a rating.txt without re-running Ordo"}, /*TRANSLATE*/
    {"btn_clear", "✕ Clear"}, /*TRANSLATE*/
    {"grp_console", "Ordo Console"}, /*TRANSLATE*/
    {"grp_console_bayes", "BayesElo Console"}, /*TRANSLATE*/
    {"status_ready", "Ready.  Select PGN + Ordo, configure anchors, then Calculate."}, /*TRANSLATE*/
    {"grp_files", "Files"}, /*TRANSLATE*/
    {"lbl_calculator", "Calculator:"}, /*TRANSLATE*/
    {"mode_badge_ordo", "● ORDO"},
    {"mode_badge_bayes", "● BAYESELO"},
    {"lbl_pgn", "PGN :"},
    {"lbl_ordo", "Ordo exe :"},
    {"lbl_bayeselo_exe", "BayesElo exe :"},
    {"lbl_result", "Resultado .txt :"},
    {"ph_open", "Abrir"},
    {"ph_save", "Guardar"},
    {"filt_pgn", "Archivos PGN (*.pgn);;Todos (*.*)"},
    {"filt_exe", "Ejecutables (*.exe);;Todos (*.*)"},
    {"filt_txt", "Texto (*.txt);;Todos (*.*)"},
    {"chk_white", "Ventaja blancas  (-W)"},
    {"lbl_no_engine", "No engine loaded"}, /*TRANSLATE*/
    {"status_ordo_det", "Ordo detectado: {name}"},
    {"note_bayes_anchors", "⚠  Ordo anchors disabled in BayesElo mode"}, /*TRANSLATE*/
    {"grp_bayes_opts", "BayesElo Options"}, /*TRANSLATE*/
    {"lbl_bayes_anchor", "Anchor (engine):"}, /*TRANSLATE*/
    {"lbl_bayes_elo", "Anchor Elo:"}, /*TRANSLATE*/
    {"grp_anchors", "Elo Anchors  (reference engines)"}, /*TRANSLATE*/
    {"btn_pgn_engines", "⚙ Load engines from PGN"}, /*TRANSLATE*/
    {"tip_pgn_engines", "Read White/Black names from PGN and populate the drop-down lists"}, /*TRANSLATE*/
    {"btn_load_csv", "📂 Load anchors.csv"}, /*TRANSLATE*/
    {"btn_save_csv", "💾 Save anchors.csv"}, /*TRANSLATE*/
    {"btn_clear_anchors", "🗑 Clear anchors"}, /*TRANSLATE*/
    {"no_engine_item", "— No engine —"}, /*TRANSLATE*/
    {"lbl_elo", "Elo :"},
    {"status_available", "{n} motor(es) disponible(s)"},
    {"status_engines", "{n} motor(es) cargado(s) desde el PGN."},
    {"dlg_pgn_err", "PGN read error"}, /*TRANSLATE*/
    {"dlg_load_csv", "Load anchors.csv"}, /*TRANSLATE*/
    {"dlg_anchor_csv_err", "anchors.csv error"}, /*TRANSLATE*/
    {"dlg_empty", "Empty"}, /*TRANSLATE*/
    {"dlg_no_anchors", "No anchors found in this file."}, /*TRANSLATE*/
    {"status_anc_loaded", "{n} ancla(s) cargada(s) desde {file}."},
    {"dlg_no_anchor_save", "No anchor"}, /*TRANSLATE*/
    {"dlg_no_anchor_save_d", "Enable at least one anchor before saving."}, /*TRANSLATE*/
    {"dlg_save_anchors", "Save anchors.csv"}, /*TRANSLATE*/
    {"dlg_save_err", "Save error"}, /*TRANSLATE*/
    {"status_anc_saved", "{n} ancla(s) guardada(s) → {file}"},
    {"grp_results", "Results — Elo Rankings"}, /*TRANSLATE*/
    {"btn_copy_cmd", "📋 Copy command"}, /*TRANSLATE*/
    {"tip_copy_cmd", "Copy the Ordo command to clipboard"}, /*TRANSLATE*/
    {"btn_save_results", "💾 Save results"}, /*TRANSLATE*/
    {"col_engine", "Engine"}, /*TRANSLATE*/
    {"col_points", "Points"}, /*TRANSLATE*/
    {"col_games", "Games"}, /*TRANSLATE*/
    {"lbl_classified", "{n} motores clasificados  ·  errores ± calculados (σ = 400·√(p·(1−p)/n))"},
    {"console_no_result", "[No results parsed from output file]"}, /*TRANSLATE*/
    {"dlg_load_result", "Load an Ordo result"}, /*TRANSLATE*/
    {"dlg_read_err", "Read error"}, /*TRANSLATE*/
    {"status_res_loaded", "Resultado cargado: {file}  — {n} motores."},
    {"status_cleared", "Cleared."}, /*TRANSLATE*/
    {"ctx_add_anchor", "♟ Añadir « {name} » como ancla"},
    {"ctx_copy_name", "📋 Copy name"}, /*TRANSLATE*/
    {"status_anc_added", "« {name} » añadido como ancla Elo {elo}."},
    {"status_anc_full", "⚠  Todos los slots están usados. Desactive uno primero."},
    {"dlg_no_results", "No results to save."}, /*TRANSLATE*/
    {"dlg_save_results", "Save results"}, /*TRANSLATE*/
    {"status_res_saved", "Resultados guardados → {file}"},
    {"status_calc", "Ordo calculating…"}, /*TRANSLATE*/
    {"status_calc_bayes", "BayesElo calculating…"}, /*TRANSLATE*/
    {"status_done", "✅  Cálculo terminado — {n} motor(es) clasificado(s)."},
    {"status_error", "Error: {msg}"},
    {"status_copied", "Command copied to clipboard."}, /*TRANSLATE*/
    {"dlg_pgn_missing", "PGN missing"}, /*TRANSLATE*/
    {"dlg_pgn_missing_d", "Please select a PGN file first."}, /*TRANSLATE*/
    {"dlg_ordo_missing", "Ordo missing"}, /*TRANSLATE*/
    {"dlg_ordo_missing_d", "Select the Ordo.exe executable."}, /*TRANSLATE*/
    {"dlg_ordo_notfound", "Ordo not found"}, /*TRANSLATE*/
    {"dlg_ordo_notfound_d", "Archivo no encontrado:\n{path}"},
    {"dlg_anchor_min", "Insufficient anchors"}, /*TRANSLATE*/
    {"dlg_anchor_min_d", "Ordo requiere al menos 2 anclas activas para calibrar el clasificación.\nActive al menos 2 motores de referencia."},
    {"dlg_anchor_err", "Anchor file error"}, /*TRANSLATE*/
    {"dlg_ordo_err", "Ordo error"}, /*TRANSLATE*/
    {"err_ordo_code", "Ordo devolvió el código {code}"},
    {"err_ordo_missing", "Ordo no encontrado: {path}\nVerifique la ruta en « Ordo exe »."},
    {"dlg_bayes_missing", "BayesElo missing"}, /*TRANSLATE*/
    {"dlg_bayes_missing_d", "Select the bayeselo.exe executable."}, /*TRANSLATE*/
    {"dlg_bayes_notfound", "BayesElo not found"}, /*TRANSLATE*/
    {"dlg_bayes_notfound_d", "Archivo no encontrado:\n{path}"},
    {"dlg_bayes_err", "BayesElo error"}, /*TRANSLATE*/
    {"err_bayes_missing", "BayesElo no encontrado: {path}\nVerifique la ruta en « BayesElo exe »."},
};
// The table's name appears twice in the division, and both must name the table being counted. When
// the line is copied for a new language, a numerator left as es would still compile and count the
// Spanish rows: with 93 there and 90 in the new table, a loop would read 3 rows past the end. A
// new language also needs its code in language_codes() and its table in LANGS(), because the
// lookup finds a table by its code and gives French for a code it doesn't know.
const std::size_t es_size = sizeof(es) / sizeof(es[0]);

// Counts are put into a fixed sentence, with no separate singular and plural rows, so the wording
// has to read acceptably for 0, 1 and many: with n = 1, status_available gives "1 programma('s)
// beschikbaar". The single quotes need no escape inside a double-quoted literal. dlg_anchor_min_d
// writes the figure 2 in both of its sentences, in this table as in the other four, and it isn't a
// placeholder; if the number of anchors the program requires changes, ten places in the texts have
// to change with it.
const Entry nl[] = {
    {"window_title", "Quorvel  —  Kaldrewyn  —  Elo-prestaties van Schaakprogramma's"},
    {"btn_run", "♟  Calculate Elo performances"}, /*TRANSLATE*/
    {"tip_run", "Run Ordo with the selected options"}, /*TRANSLATE*/
    {"btn_load_res", "📂 Load existing result"}, /*TRANSLATE*/
    {"tip_load_res", "Display a rating.txt without re-running Ordo"}, /*TRANSLATE*/
    {"btn_clear", "✕ Clear"}, /*TRANSLATE*/
    {"grp_console", "Ordo Console"}, /*TRANSLATE*/
    {"grp_console_bayes", "BayesElo Console"}, /*TRANSLATE*/
    {"status_ready", "Ready.  Select PGN + Ordo, configure anchors, then Calculate."}, /*TRANSLATE*/
    {"grp_files", "Files"}, /*TRANSLATE*/
    {"lbl_calculator", "Calculator:"}, /*TRANSLATE*/
    {"mode_badge_ordo", "● ORDO"},
    {"mode_badge_bayes", "● BAYESELO"},
    {"lbl_pgn", "PGN :"},
    {"lbl_ordo", "Ordo exe :"},
    {"lbl_bayeselo_exe", "BayesElo exe :"},
    {"lbl_result", "Resultaat .txt :"},
    {"ph_open", "Openen"},
    {"ph_save", "Opslaan"},
    {"filt_pgn", "PGN-bestanden (*.pgn);;Alle (*.*)"},
    {"filt_exe", "Uitvoerbare bestanden (*.exe);;Alle (*.*)"},
    {"filt_txt", "Tekst (*.txt);;Alle (*.*)"},
    {"chk_white", "Wit-voordeel  (-W)"},
    {"lbl_no_engine", "No engine loaded"}, /*TRANSLATE*/
    {"status_ordo_det", "Ordo gedetecteerd: {name}"},
    {"note_bayes_anchors", "⚠  Ordo anchors disabled in BayesElo mode"}, /*TRANSLATE*/
    {"grp_bayes_opts", "BayesElo Options"}, /*TRANSLATE*/
    {"lbl_bayes_anchor", "Anchor (engine):"}, /*TRANSLATE*/
    {"lbl_bayes_elo", "Anchor Elo:"}, /*TRANSLATE*/
    {"grp_anchors", "Elo Anchors  (reference engines)"}, /*TRANSLATE*/
    {"btn_pgn_engines", "⚙ Load engines from PGN"}, /*TRANSLATE*/
    {"tip_pgn_engines", "Read White/Black names from PGN and populate the drop-down lists"}, /*TRANSLATE*/
    {"btn_load_csv", "📂 Load anchors.csv"}, /*TRANSLATE*/
    {"btn_save_csv", "💾 Save anchors.csv"}, /*TRANSLATE*/
    {"btn_clear_anchors", "🗑 Clear anchors"}, /*TRANSLATE*/
    {"no_engine_item", "— No engine —"}, /*TRANSLATE*/
    {"lbl_elo", "Elo :"},
    {"status_available", "{n} programma('s) beschikbaar"},
    {"status_engines", "{n} programma('s) geladen uit PGN."},
    {"dlg_pgn_err", "PGN read error"}, /*TRANSLATE*/
    {"dlg_load_csv", "Load anchors.csv"}, /*TRANSLATE*/
    {"dlg_anchor_csv_err", "anchors.csv error"}, /*TRANSLATE*/
    {"dlg_empty", "Empty"}, /*TRANSLATE*/
    {"dlg_no_anchors", "No anchors found in this file."}, /*TRANSLATE*/
    {"status_anc_loaded", "{n} anker(s) geladen uit {file}."},
    {"dlg_no_anchor_save", "No anchor"}, /*TRANSLATE*/
    {"dlg_no_anchor_save_d", "Enable at least one anchor before saving."}, /*TRANSLATE*/
    {"dlg_save_anchors", "Save anchors.csv"}, /*TRANSLATE*/
    {"dlg_save_err", "Save error"}, /*TRANSLATE*/
    {"status_anc_saved", "{n} anker(s) opgeslagen → {file}"},
    {"grp_results", "Results — Elo Rankings"}, /*TRANSLATE*/
    {"btn_copy_cmd", "📋 Copy command"}, /*TRANSLATE*/
    {"tip_copy_cmd", "Copy the Ordo command to clipboard"}, /*TRANSLATE*/
    {"btn_save_results", "💾 Save results"}, /*TRANSLATE*/
    {"col_engine", "Engine"}, /*TRANSLATE*/
    {"col_points", "Points"}, /*TRANSLATE*/
    {"col_games", "Games"}, /*TRANSLATE*/
    {"lbl_classified", "{n} programma's gerangschikt  ·  ±-fouten berekend (σ = 400·√(p·(1−p)/n))"},
    {"console_no_result", "[No results parsed from output file]"}, /*TRANSLATE*/
    {"dlg_load_result", "Load an Ordo result"}, /*TRANSLATE*/
    {"dlg_read_err", "Read error"}, /*TRANSLATE*/
    {"status_res_loaded", "Resultaat geladen: {file}  — {n} programma's."},
    {"status_cleared", "Cleared."}, /*TRANSLATE*/
    {"ctx_add_anchor", "♟ Voeg « {name} » toe als anker"},
    {"ctx_copy_name", "📋 Copy name"}, /*TRANSLATE*/
    {"status_anc_added", "« {name} » toegevoegd als Elo-anker {elo}."},
    {"status_anc_full", "⚠  Alle ankerslots zijn bezet. Deactiveer er eerst een."},
    {"dlg_no_results", "No results to save."}, /*TRANSLATE*/
    {"dlg_save_results", "Save results"}, /*TRANSLATE*/
    {"status_res_saved", "Resultaten opgeslagen → {file}"},
    {"status_calc", "Ordo calculating…"}, /*TRANSLATE*/
    {"status_calc_bayes", "BayesElo calculating…"}, /*TRANSLATE*/
    {"status_done", "✅  Berekening voltooid — {n} programma('s) gerangschikt."},
    {"status_error", "Fout: {msg}"},
    {"status_copied", "Command copied to clipboard."}, /*TRANSLATE*/
    {"dlg_pgn_missing", "PGN missing"}, /*TRANSLATE*/
    {"dlg_pgn_missing_d", "Please select a PGN file first."}, /*TRANSLATE*/
    {"dlg_ordo_missing", "Ordo missing"}, /*TRANSLATE*/
    {"dlg_ordo_missing_d", "Select the Ordo.exe executable."}, /*TRANSLATE*/
    {"dlg_ordo_notfound", "Ordo not found"}, /*TRANSLATE*/
    {"dlg_ordo_notfound_d", "Bestand niet gevonden:\n{path}"},
    {"dlg_anchor_min", "Insufficient anchors"}, /*TRANSLATE*/
    {"dlg_anchor_min_d", "Ordo vereist minimaal 2 actieve ankers om de ranglijst te kalibreren.\nActiveer minimaal 2 referentie-engines."},
    {"dlg_anchor_err", "Anchor file error"}, /*TRANSLATE*/
    {"dlg_ordo_err", "Ordo error"}, /*TRANSLATE*/
    {"err_ordo_code", "Ordo retourneerde code {code}"},
    {"err_ordo_missing", "Ordo niet gevonden: {path}\nControleer het pad in « Ordo exe »."},
    {"dlg_bayes_missing", "BayesElo missing"}, /*TRANSLATE*/
    {"dlg_bayes_missing_d", "Select the bayeselo.exe executable."}, /*TRANSLATE*/
    {"dlg_bayes_notfound", "BayesElo not found"}, /*TRANSLATE*/
    {"dlg_bayes_notfound_d", "Bestand niet gevonden:\n{path}"},
    {"dlg_bayes_err", "BayesElo error"}, /*TRANSLATE*/
    {"err_bayes_missing", "BayesElo niet gevonden: {path}\nControleer het pad in « BayesElo exe »."},
};
// Dividing by sizeof(nl[0]), not by a written row size, keeps the count right if Entry gains a
// member, since both sizes grow together: rows of 16 bytes would give 1488 / 16 = 93, and rows of
// 24 bytes 2232 / 24 = 93. The comma after the last row adds no empty row, so index 92 is
// err_bayes_missing. There is no blank row to mark the end of the table either, so a loop over it
// has to stop at this count and can't look for a null key.
const std::size_t nl_size = sizeof(nl) / sizeof(nl[0]);

const Entry de[] = {
    {"window_title", "Quorvel  —  Kaldrewyn  —  Elo-Leistungen von Schachprogrammen"},
    {"btn_run", "♟  Calculate Elo performances"}, /*TRANSLATE*/
    {"tip_run", "Run Ordo with the selected options"}, /*TRANSLATE*/
    {"btn_load_res", "📂 Load existing result"}, /*TRANSLATE*/
    {"tip_load_res", "Display a rating.txt without re-running Ordo"}, /*TRANSLATE*/
    {"btn_clear", "✕ Clear"}, /*TRANSLATE*/
    {"grp_console", "Ordo Console"}, /*TRANSLATE*/
    {"grp_console_bayes", "BayesElo Console"}, /*TRANSLATE*/
    {"status_ready", "Ready.  Select PGN + Ordo, configure anchors, then Calculate."}, /*TRANSLATE*/
    {"grp_files", "Files"}, /*TRANSLATE*/
    {"lbl_calculator", "Calculator:"}, /*TRANSLATE*/
    {"mode_badge_ordo", "● ORDO"},
    {"mode_badge_bayes", "● BAYESELO"},
    {"lbl_pgn", "PGN :"},
    {"lbl_ordo", "Ordo exe :"},
    {"lbl_bayeselo_exe", "BayesElo exe :"},
    {"lbl_result", "Ergebnis .txt :"},
    {"ph_open", "Öffnen"},
    {"ph_save", "Speichern"},
    {"filt_pgn", "PGN-Dateien (*.pgn);;Alle (*.*)"},
    {"filt_exe", "Ausführbare Dateien (*.exe);;Alle (*.*)"},
    {"filt_txt", "Text (*.txt);;Alle (*.*)"},
    {"chk_white", "Weiß-Vorteil  (-W)"},
    {"lbl_no_engine", "No engine loaded"}, /*TRANSLATE*/
    {"status_ordo_det", "Ordo erkannt: {name}"},
    {"note_bayes_anchors", "⚠  Ordo anchors disabled in BayesElo mode"}, /*TRANSLATE*/
    {"grp_bayes_opts", "BayesElo Options"}, /*TRANSLATE*/
    {"lbl_bayes_anchor", "Anchor (engine):"}, /*TRANSLATE*/
    {"lbl_bayes_elo", "Anchor Elo:"}, /*TRANSLATE*/
    {"grp_anchors", "Elo Anchors  (reference engines)"}, /*TRANSLATE*/
    {"btn_pgn_engines", "⚙ Load engines from PGN"}, /*TRANSLATE*/
    {"tip_pgn_engines", "Read White/Black names from PGN and populate the drop-down lists"}, /*TRANSLATE*/
    {"btn_load_csv", "📂 Load anchors.csv"}, /*TRANSLATE*/
    {"btn_save_csv", "💾 Save anchors.csv"}, /*TRANSLATE*/
    {"btn_clear_anchors", "🗑 Clear anchors"}, /*TRANSLATE*/
    {"no_engine_item", "— No engine —"}, /*TRANSLATE*/
    {"lbl_elo", "Elo :"},
    {"status_available", "{n} Programm(e) verfügbar"},
    {"status_engines", "{n} Programm(e) aus PGN geladen."},
    {"dlg_pgn_err", "PGN read error"}, /*TRANSLATE*/
    {"dlg_load_csv", "Load anchors.csv"}, /*TRANSLATE*/
    {"dlg_anchor_csv_err", "anchors.csv error"}, /*TRANSLATE*/
    {"dlg_empty", "Empty"}, /*TRANSLATE*/
    {"dlg_no_anchors", "No anchors found in this file."}, /*TRANSLATE*/
    {"status_anc_loaded", "{n} Anker geladen aus {file}."},
    {"dlg_no_anchor_save", "No anchor"}, /*TRANSLATE*/
    {"dlg_no_anchor_save_d", "Enable at least one anchor before saving."}, /*TRANSLATE*/
    {"dlg_save_anchors", "Save anchors.csv"}, /*TRANSLATE*/
    {"dlg_save_err", "Save error"}, /*TRANSLATE*/
    {"status_anc_saved", "{n} Anker gespeichert → {file}"},
    {"grp_results", "Results — Elo Rankings"}, /*TRANSLATE*/
    {"btn_copy_cmd", "📋 Copy command"}, /*TRANSLATE*/
    {"tip_copy_cmd", "Copy the Ordo command to clipboard"}, /*TRANSLATE*/
    {"btn_save_results", "💾 Save results"}, /*TRANSLATE*/
    {"col_engine", "Engine"}, /*TRANSLATE*/
    {"col_points", "Points"}, /*TRANSLATE*/
    {"col_games", "Games"}, /*TRANSLATE*/
    {"lbl_classified", "{n} Programme eingestuft  ·  ±-Fehler berechnet (σ = 400·√(p·(1−p)/n))"},
    {"console_no_result", "[No results parsed from output file]"}, /*TRANSLATE*/
    {"dlg_load_result", "Load an Ordo result"}, /*TRANSLATE*/
    {"dlg_read_err", "Read error"}, /*TRANSLATE*/
    {"status_res_loaded", "Ergebnis geladen: {file}  — {n} Programme."},
    {"status_cleared", "Cleared."}, /*TRANSLATE*/
    {"ctx_add_anchor", "♟ « {name} » als Anker hinzufügen"},
    {"ctx_copy_name", "📋 Copy name"}, /*TRANSLATE*/
    {"status_anc_added", "« {name} » als Elo-Anker {elo} hinzugefügt."},
    {"status_anc_full", "⚠  Alle Anker-Slots belegt. Erst einen deaktivieren."},
    {"dlg_no_results", "No results to save."}, /*TRANSLATE*/
    {"dlg_save_results", "Save results"}, /*TRANSLATE*/
    {"status_res_saved", "Ergebnisse gespeichert → {file}"},
    {"status_calc", "Ordo calculating…"}, /*TRANSLATE*/
    {"status_calc_bayes", "BayesElo calculating…"}, /*TRANSLATE*/
    {"status_done", "✅  Berechnung abgeschlossen — {n} Programm(e) eingestuft."},
    {"status_error", "Fehler: {msg}"},
    {"status_copied", "Command copied to clipboard."}, /*TRANSLATE*/
    {"dlg_pgn_missing", "PGN missing"}, /*TRANSLATE*/
    {"dlg_pgn_missing_d", "Please select a PGN file first."}, /*TRANSLATE*/
    {"dlg_ordo_missing", "Ordo missing"}, /*TRANSLATE*/
    {"dlg_ordo_missing_d", "Select the Ordo.exe executable."}, /*TRANSLATE*/
    {"dlg_ordo_notfound", "Ordo not found"}, /*TRANSLATE*/
    {"dlg_ordo_notfound_d", "Datei nicht gefunden:\n{path}"},
    {"dlg_anchor_min", "Insufficient anchors"}, /*TRANSLATE*/
    {"dlg_anchor_min_d", "Ordo benötigt mindestens 2 aktive Anker, um das Ranking zu kalibrieren.\nAktivieren Sie mindestens 2 Referenz-Engines."},
    {"dlg_anchor_err", "Anchor file error"}, /*TRANSLATE*/
    {"dlg_ordo_err", "Ordo error"}, /*TRANSLATE*/
    {"err_ordo_code", "Ordo gab Code {code} zurück"},
    {"err_ordo_missing", "Ordo nicht gefunden: {path}\nPfad unter « Ordo exe » prüfen."},
    {"dlg_bayes_missing", "BayesElo missing"}, /*TRANSLATE*/
    {"dlg_bayes_missing_d", "Select the bayeselo.exe executable."}, /*TRANSLATE*/
    {"dlg_bayes_notfound", "BayesElo not found"}, /*TRANSLATE*/
    {"dlg_bayes_notfound_d", "Datei nicht gefunden:\n{path}"},
    {"dlg_bayes_err", "BayesElo error"}, /*TRANSLATE*/
    {"err_bayes_missing", "BayesElo nicht gefunden: {path}\nPfad unter « BayesElo exe » prüfen."},
};
// With German the five counts all stand at 93. Adding one key should take every one of them to 94,
// so a table still at 93 is the one that lacks the new row. A const at namespace scope is visible
// only within its own source unless an extern declaration comes before it; for another source to
// link against de and de_size, or the other tables, the header included at the top has to supply
// those declarations. Without them this source would still compile, and the failure would show up
// only at link time, as an unresolved name.
const std::size_t de_size = sizeof(de) / sizeof(de[0]);

}  // namespace i18n::data
