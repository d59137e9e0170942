// Draws prizes. A gacha is a weighted list of chests; a chest is a list of lines, each drawing from one category.
#pragma once

#include "platform/engine.h"

namespace Norvane::Core {

/// Gives an integer in [0, n), and 0 for an n below 1.
using GachaRandom = std::function<int(int n)>;

/// One kind of prize.
struct PrizeCategory {
    void Fields(FieldList& field);

    std::string type;
    /// "%a,b,c" stands for one of the three.
    std::string json;
};

struct Category {
    virtual ~Category() = default;
    /// Null when there is none.
    virtual const PrizeCategory* GetRandomPrize(const GachaRandom& random) const;
    /// Compares whole texts, so it does not look inside a choice.
    virtual void RemoveJsonFromPrizes(std::string_view json);

    std::vector<PrizeCategory> prizes;
};

/// One line of a chest.
struct PrizeChest {
    virtual ~PrizeChest() = default;
    void Fields(FieldList& field);
    virtual int GetFinalQuantity(const GachaRandom& random) const;
    virtual int GetMin() const;
    virtual int GetMax() const;

    std::string category;
    /// The draws that are left.
    int qty = 0;
    /// The quantity of each prize: "5" or "3-7".
    std::string force_qty;
    /// Of each draw; the first miss ends the line.
    double probability = 1;
    bool highlight = false;
};

struct Chest {
    void Fields(FieldList& field);

    std::string id;
    int weight = 0;
    /// Above 0, the quantities drawn by the lines below are pushed towards this sum.
    int force_total = 0;
    /// Counted from 1.
    std::vector<int> force_qty_columns;
    std::vector<std::shared_ptr<PrizeChest>> prizes;
};

struct PrizeResult {
    void Fields(FieldList& field);

    std::string type;
    std::string json;
    bool highlight = false;
    int value = 0;
    int min = 0;
    int max = 0;
};

class GachaController {
public:
    /// Draws with the runtime's random numbers.
    GachaController();
    explicit GachaController(GachaRandom random) : _random(std::move(random)) {}
    virtual ~GachaController() = default;

    /// Replaces the categories and gachas that the text names, and keeps the rest.
    /// Throws `JsonError`, and has then changed nothing.
    virtual void SetDefinition(std::string_view text);
    /// Null for an unknown gacha, and for one in which no chest has any weight.
    virtual std::shared_ptr<Chest> GetRandomChest(std::string_view name);
    /// The prizes of one chest as a JSON array; nothing when no chest can be chosen. Each draw uses up one of its
    /// line's `qty` until the next `SetDefinition`. A line whose category is missing or empty draws nothing.
    virtual std::optional<std::string> Launch(std::string_view name);
    virtual void RemoveJsonFromCategoriesPrizes(std::string_view json);

    Json definition;
    OrderedMap<std::string, std::shared_ptr<Category>> categories;
    OrderedMap<std::string, std::vector<std::shared_ptr<Chest>>> gachas;

private:
    /// Gives the places in `results` of the prizes that repeat none before them, the latest first.
    std::deque<std::size_t> DrawLine(PrizeChest& line, std::vector<PrizeResult>& results);
    std::optional<PrizeResult> DrawPrize(const PrizeChest& line);

    GachaRandom _random;
};

}  // namespace Norvane::Core
