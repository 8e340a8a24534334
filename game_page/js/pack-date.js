// A pack's date as the archive writes it, "08-Feb-2016", with "00" for a
// day and "000" for a month not known, put in words: "8 февраля 2016",
// "февраль 2016", "1997". A range "A - B" is put so on both sides. What
// is written otherwise is shown as written. No DOM: the page and Node share it.

const MonthsOfDates = ['jan', 'feb', 'mar', 'apr', 'may', 'jun', 'jul', 'aug', 'sep', 'oct', 'nov', 'dec'];
// A month after a day, and a month alone.
const MonthOfDay = ['января', 'февраля', 'марта', 'апреля', 'мая', 'июня', 'июля', 'августа', 'сентября', 'октября', 'ноября', 'декабря'];
const MonthAlone = ['январь', 'февраль', 'март', 'апрель', 'май', 'июнь', 'июль', 'август', 'сентябрь', 'октябрь', 'ноябрь', 'декабрь'];

// One date in words, or null for what is not one.
function dateInWords(text) {
    const match = /^(\d{1,2})-([a-z]{3}|0{3})-(\d{4})$/i.exec(text.trim());
    if (!match) return null;
    const [, dayText, monthText, year] = match;
    if (/^0+$/.test(monthText)) return year;
    const month = MonthsOfDates.indexOf(monthText.toLowerCase());
    const day = Number(dayText);
    if (month < 0 || day > 31) return null;
    return day ? `${day} ${MonthOfDay[month]} ${year}` : `${MonthAlone[month]} ${year}`;
}

function readableDate(text) {
    if (!text) return text;
    const sides = text.split(/\s+-\s+/);
    const words = sides.map(dateInWords);
    return sides.length <= 2 && words.every(Boolean) ? words.join(' – ') : text;
}
