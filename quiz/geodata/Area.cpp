#include "geodata/Area.h"

Area::Area(std::string name, ValueArray<Run> runs, MapPane& pane, QuestionSet& owner)
    : NamedItem(std::move(name), owner), Region(std::move(runs), pane) {
    setKind(kindText::area);
}
