# Source files planted in a layer, built with that layer's include folders by the test below. A
# sound file must build; an include of a layer the planting layer may not use must not.
#   layer | name | include line | sound or refused
set(planted_includes
  "components|SoundIncludes|#include <components/Prompter.h>\\n#include \"settings/Store.h\"|sound"
  "components|AppAngled|#include <app/MDIMain.h>|refused"
  "components|AppQuoted|#include \"app/MDIMain.h\"|refused"
  "workspace|EditorQuoted|#include \"editor/logic/Vocabulary.h\"|refused"
  "editor|SoundWorkspace|#include \"workspace/logic/Dialect.h\"\\n#include <components/Prompter.h>|sound"
  "editor|SiblingCompileAngled|#include <compile/BuildHost.h>|refused"
  "editor|SiblingCompileQuoted|#include \"compile/logic/Settings.h\"|refused"
  "editor|SiblingAbout|#include \"about/MyAbout.h\"|refused"
  "compile|SiblingEditor|#include <editor/frmEditor.h>|refused"
  "about|SiblingCompile|#include \"compile/GoCompile.h\"|refused"
  "serial|SiblingCompile|#include \"compile/GoCompile.h\"|refused"
  "compile|SiblingSerial|#include \"serial/SerialLink.h\"|refused"
  "settings|ComponentsLogic|#include \"components/logic/Lexer.h\"|refused"
)
