// Suggestions for the station fields: as one types, the stations whose words
// begin with the typed words, found without regard to case and diacritics by
// the API. Arrow keys move through them, Enter or a click picks one, Escape
// closes them. Below the station fields, a button that swaps start and
// destination, and one that shows "Přes", which narrow screens hide while it
// is empty. Without this script the form works as it is, "Přes" shown.
"use strict";

(function () {
  const kDelayMs = 120;   // after the last key, before asking
  const kLimit = 8;       // one more is asked for, to know that there are more

  function enhance(input) {
    const list = document.createElement("ul");
    list.id = input.id + "-suggestions";
    list.className = "suggestions";
    list.setAttribute("role", "listbox");
    list.setAttribute("aria-label", "Návrhy stanic");
    list.hidden = true;
    input.after(list);
    input.setAttribute("role", "combobox");
    input.setAttribute("aria-autocomplete", "list");
    input.setAttribute("aria-expanded", "false");
    input.setAttribute("aria-controls", list.id);

    let timer = 0;
    let asked = 0;    // number of the last question; older answers are dropped
    let active = -1;

    const options = () => list.querySelectorAll("[role=option]:not([aria-disabled=true])");

    function close() {
      list.hidden = true;
      list.replaceChildren();
      input.setAttribute("aria-expanded", "false");
      input.removeAttribute("aria-activedescendant");
      active = -1;
    }

    function highlight(index) {
      const all = options();
      if (all.length === 0) return;
      active = (index + all.length) % all.length;
      all.forEach((option, i) => option.setAttribute("aria-selected", String(i === active)));
      input.setAttribute("aria-activedescendant", all[active].id);
      all[active].scrollIntoView({ block: "nearest" });
    }

    function pick(name) {
      input.value = name;
      close();
    }

    // Says that more stations match than are shown; it cannot be picked.
    function moreHint() {
      const hint = document.createElement("li");
      hint.className = "more-stations";
      hint.setAttribute("role", "option");
      hint.setAttribute("aria-disabled", "true");
      hint.textContent = "… a další, upřesněte název";
      hint.addEventListener("mousedown", (event) => event.preventDefault());
      return hint;
    }

    function show(found) {
      close();
      if (found.length === 0) return;
      const names = found.slice(0, kLimit);
      names.forEach((name, i) => {
        const option = document.createElement("li");
        option.id = list.id + "-" + i;
        option.setAttribute("role", "option");
        option.setAttribute("aria-selected", "false");
        option.textContent = name;
        // Keeps the focus in the field, so that it does not close the list first.
        option.addEventListener("mousedown", (event) => event.preventDefault());
        option.addEventListener("click", () => pick(name));
        list.append(option);
      });
      if (found.length > kLimit) list.append(moreHint());
      list.hidden = false;
      input.setAttribute("aria-expanded", "true");
    }

    async function ask() {
      const typed = input.value.trim();
      const question = ++asked;
      if (typed === "") {
        close();
        return;
      }
      try {
        const response = await fetch("api/stations?limit=" + (kLimit + 1) + "&q=" + encodeURIComponent(typed),
                                      { headers: { Accept: "application/json" } });
        const names = response.ok ? await response.json() : [];
        if (question === asked && document.activeElement === input) show(names);
      } catch (error) {
        if (question === asked) close();
      }
    }

    input.addEventListener("input", () => {
      clearTimeout(timer);
      timer = setTimeout(ask, kDelayMs);
    });
    input.addEventListener("keydown", (event) => {
      const open = !list.hidden;
      if (event.key === "ArrowDown" && open) {
        highlight(active + 1);
      } else if (event.key === "ArrowUp" && open) {
        highlight(active - 1);
      } else if (event.key === "Enter" && open && active >= 0) {
        pick(options()[active].textContent);
      } else if (event.key === "Escape" && open) {
        close();
      } else {
        return;
      }
      event.preventDefault();
    });
    input.addEventListener("blur", () => {
      asked++;
      close();
    });
  }

  function toolButton(className, symbol, text) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = className;
    const icon = document.createElement("span");
    icon.setAttribute("aria-hidden", "true");
    icon.textContent = symbol;
    button.append(icon, text);
    return button;
  }

  function addStationTools(form) {
    const from = form.querySelector("#from");
    const to = form.querySelector("#to");
    const via = form.querySelector("#via");
    const stations = form.querySelector(".stations");
    if (!from || !to || !via || !stations) return;

    const swap = toolButton("swap", "⇅", "Prohodit");
    swap.setAttribute("aria-label", "Prohodit odkud a kam");
    swap.addEventListener("click", () => {
      [from.value, to.value] = [to.value, from.value];
    });

    // The class hides "Přes" on narrow screens only (page.css).
    const showVia = toolButton("via-toggle", "+", "Přes stanici");
    showVia.setAttribute("aria-controls", via.id);
    showVia.setAttribute("aria-expanded", "false");
    showVia.addEventListener("click", () => {
      form.classList.remove("via-collapsed");
      showVia.setAttribute("aria-expanded", "true");
      via.focus();
    });
    if (via.value.trim() === "") form.classList.add("via-collapsed");

    const tools = document.createElement("div");
    tools.className = "station-tools";
    tools.append(swap, showVia);
    stations.after(tools);
  }

  document.querySelectorAll("input[data-stations]").forEach(enhance);
  document.querySelectorAll("form.search").forEach(addStationTools);
})();
