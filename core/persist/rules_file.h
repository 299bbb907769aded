// The rules file: "rules.cfg" in the base folder, read into sysrec's rules
// block (runtime folder first, then the add-on folder) and written back to
// the runtime folder. Keys are compared exactly; errors are logged under
// "LoadSav" with the procedure's name.
#pragma once

struct rulestyp;

// The rules a fresh start-up begins with, before "rules.cfg" is read.
void SetRulesDefaults(rulestyp& rules);
// Reads the file into sysrec.rules; the rules stay as they are without one.
// A price factor or richness of 0 or less is refused (logged), so no price
// divides by it.
void LoadRules();
// Writes sysrec.rules to the runtime folder's file (through a temporary
// file); nothing when it cannot be made.
void SaveRules();
